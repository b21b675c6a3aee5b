#pragma once
// The PDF price list: form data for a PDF form template of PRICELIST\,
// opened with the desktop's handler for ".xfdf" files, which fills the form.
// Three roads, chosen by PRICE.INI PRICELIST/TYPE and WORKAROUND: form data
// written from the catalogue, or by the outside form converter, or by the
// converter and then priced anew.
//
// Outside programs are started through the launcher with argument lists
// and PRICELIST\ as their own working folder: no shell, no command file,
// and the process's working directory never changes.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::pricing::retail {

// The form converter as the installation names it, started in the
// PRICELIST folder with the XML price list, the template and "25" "_" "x".
inline constexpr std::string_view kFormConverter = "PRICELIST\\XML2PDF.exe";

// Supplier codes, template and form names become file names: only letters,
// digits and "_-.+", no "..". The empty name passes.
bool isPriceListName(std::string_view name);

// How long the form converter may run: PRICE.INI PRICELIST/CONVERTERTIMEOUT
// in seconds, 300 when missing or not above zero.
std::chrono::milliseconds formConverterTimeout();

// SHOWPRICELISTPDF(cTemplate, cSupplier, nMode). A NIL or empty template:
// PRICE.INI PRICELIST/TEMPLATE; a NIL supplier: MEROVANT.INI
// PRODUCT/SUPPLIER; a NIL mode: 2. False, after a message, when a name is
// refused or PRICELIST\<supplier>_<template>.pdf is missing; NIL otherwise.
// Mode 1 first asks whether purchase prices are shown coded and stores the
// answer as USER.INI PRICELIST/EKCODED.
platform::Value SHOWPRICELISTPDF(const platform::Value& templateName = {},
                                 const platform::Value& supplier = {}, const platform::Value& mode = {});

// The form-data road for form <supplier>_<template>; NIL arguments as
// above, the form then being the template alone. Asks nothing.
void SHOWPRICELISTPDFQUORVANE(const platform::Value& form = {}, const platform::Value& supplier = {},
                              const platform::Value& mode = {});
// The converter road with the catalogue's prices written into the
// converter's form data.
void SHOWPRICELISTPDFWORKAROUND(const platform::Value& form = {}, const platform::Value& supplier = {},
                                const platform::Value& mode = {});
// The price list of template "Sample2" for the default supplier in mode 2.
void SHOWPRICELISTPDF2();

}  // namespace orv::pricing::retail
