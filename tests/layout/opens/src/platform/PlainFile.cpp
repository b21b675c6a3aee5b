const int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
