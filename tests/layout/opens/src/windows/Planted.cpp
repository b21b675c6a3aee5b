QFile file(name);
printer->setOutputFileName(QString::fromStdString(name));
printer->setOutputFileName(QString::fromStdString(platform::heldFileName(fd)));
