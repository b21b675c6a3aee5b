QFile file(name);
printer->setOutputFileName(QString::fromStdString(name));
printer->setOutputFileName(QString::fromStdString(platform::heldFileName(fd)));
curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
