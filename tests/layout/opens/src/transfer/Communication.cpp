std::ifstream in(file);
std::ifstream in("/proc/stat");
std::ifstream ours(local, std::ios::binary);
