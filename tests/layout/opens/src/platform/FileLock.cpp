std::ifstream proc("/proc/" + std::to_string(pid) + "/stat");
std::ifstream other(file);
