bool Edition::simplePrices() const { return configuration_ == "XUH"; }
