#pragma once
// What the edition changes in the program's start and in opening an order
// from the list.
namespace orv::config {
class Edition;
}

namespace orv::app {

// The price list information is asked for at start (PRODUCT CHECK).
bool asksPriceListInfoAtStart(const config::Edition& edition);
// A missing customer number asks for the customer settings even when
// MEROVANT MODE is CUSTOMER (the code most pages compare).
bool asksCustomerSettingsInCustomerMode(const config::Edition& edition);
// An opened order takes the price column of the list or of PRICE COLUMN
// (CONFIGURATION TYPE).
bool ordersTakePriceColumn(const config::Edition& edition);

}  // namespace orv::app
