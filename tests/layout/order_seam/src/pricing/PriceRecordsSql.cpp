int Price_Header::set_SQL_HeaderData(std::string_view type, const std::string& numb) { return 0; }
