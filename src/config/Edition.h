#pragma once
// The edition of the installation: the three keys of "MEROVANT.INI" that
// name it, kept apart as they are in the file, and the decisions that more
// than one place makes from them. Each decision is one predicate here, so
// that a new or changed edition is one line in Edition.cpp.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv::config {

class Edition {
 public:
  Edition() = default;
  // Blanks and tabs around each code are dropped. No value (std::nullopt)
  // is a key the file does not have; it reads as the empty code, but the
  // combined codes below fall back only past a missing key.
  // kestrolin, pellucast: key TYPE of the sections of the programs of the
  // family that may be installed beside this one (empty: none).
  Edition(const std::optional<std::string>& type, const std::optional<std::string>& configuration,
          const std::string& productCheck, const std::string& kestrolin = "",
          const std::string& pellucast = "");

  // Key TYPE of section MEROVANT.
  const std::string& type() const { return type_; }
  // Key TYPE of section CONFIGURATION ("JQX", "WAQ" ...).
  const std::string& configuration() const { return configuration_; }
  // Key CHECK of section PRODUCT ("KIW", "QOD" ...).
  const std::string& productCheck() const { return productCheck_; }
  // Key TYPE of section KESTROLIN: the edition of a KESTROLIN installed
  // beside the program, empty without one.
  const std::string& kestrolin() const { return kestrolin_; }

  // ---- the two TYPE keys combined -------------------------------------------------------------
  // Each name says which key comes first and when the other takes over. With
  // MEROVANT TYPE "M" in the file (or missing, or empty), the code each form
  // gives for CONFIGURATION TYPE:
  //
  //                                     CONFIGURATION TYPE: missing  empty  "C"
  //   configurationOrTypeIfMissing()    most pages                 M     ""    C
  //   configurationOrTypeIfEmpty()      the order's save           M     M     C
  //
  // and the other way round, with CONFIGURATION TYPE "C", for MEROVANT TYPE:
  //
  //                                     MEROVANT TYPE:      missing  empty  "M"
  //   typeOrConfigurationIfMissing()    drill page, sheets        C     ""    M
  //
  // A missing key reads as empty where no other takes over.
  // typeOrConfigurationIs(code) is true when either key is exactly the code,
  // typeOrConfigurationIn(table) when either is one of the table's.
  const std::string& configurationOrTypeIfMissing() const {
    return hasConfiguration_ ? configuration_ : type_;
  }
  const std::string& configurationOrTypeIfEmpty() const {
    return configuration_.empty() ? type_ : configuration_;
  }
  const std::string& typeOrConfigurationIfMissing() const { return hasType_ ? type_ : configuration_; }
  bool typeOrConfigurationIs(std::string_view code) const { return type_ == code || configuration_ == code; }
  // Either key is exactly one of an area's named table of codes.
  bool typeOrConfigurationIn(std::span<const std::string_view> codes) const;

  // ---- the frame page (CONFIGURATION TYPE unless said otherwise) ----------------------------
  // The frame catalogue is grouped by collection (FRAME.INI section
  // COLLECTION, the category column) instead of by frame supplier.
  bool framesByCollection() const;
  // Frames are read and taken by item: the item properties, the model and
  // the frame type, which the order keeps.
  bool framesByItem() const;
  // The page has the complete/remaining frame choice panel.
  bool hasFrameChoicePanel() const;
  // The frame picture is shown whatever FRAME SHOWPICTURE says.
  bool alwaysShowsFramePicture() const;
  // The frame's other shapes are offered in a list beside its picture.
  bool offersShapeChoice() const;
  // The frame list and the supplier box stay open when the page is locked.
  bool keepsFrameChoiceOpen() const;
  // A replacement-lens order can be ticked on the frame page.
  bool ordersReplacementLenses() const;
  // The lens page follows the frame: taking or removing one reprices it and
  // locks its complete/replacement choices, and an "AIR" frame needs lenses
  // of index 1.53 or more (PRODUCT CHECK or CONFIGURATION TYPE).
  bool lensPageFollowsFrame() const;
  // Taking a frame locks the lens page's complete choice (PRODUCT CHECK).
  bool frameLocksCompleteChoice() const;

  // ---- lists and buttons (MEROVANT TYPE) -----------------------------------------------------
  // Lists, their marked rows and the design buttons are drawn in the block
  // style with the shell's colours, as BROWSER STYLE=BLOCK does.
  bool drawsBlockStyle() const;

  // ---- order status (CONFIGURATION TYPE) --------------------------------------------------------
  // An order's status is found by its outside number, and an imported
  // order's customer order id is kept as that number, as CONFIGURATION
  // STATUSNEW=YES does.
  bool statusByOutsideNumber() const;
  // An order is also found by its tray code (kind "T"), within the
  // CONFIGURATION BRANCH when one is set; a freely entered order number is
  // read as branch, tray code and day number.
  bool findsOrdersByTrayCode() const;

  // ---- individual lens pages (PRODUCT CHECK) ----------------------------------------------------
  // The frame tilt is captioned "Pantoscopic tilt" (language text 127).
  bool captionsPantoscopicTilt() const;
  // The individual types QEV, WUF, KYB and their kin get the KWV page and
  // print block (CONFIGURATION TYPE).
  bool individualTypesOnKwvPage() const;

  // ---- prices (CONFIGURATION TYPE) ------------------------------------------------------------
  // Prices are shown in the simple block, as CONFIGURATION PRICE=SIMPLE does.
  bool simplePrices() const;
  // The price levels are the pair purchase price "EK" and retail price "UVP".
  bool costAndRetailPrices() const;
  // Prices are shown at the first level, whatever PRICE COLUMN says.
  bool pricesAtFirstLevel() const;
  // The retail calculation keeps its parameters per supplier, in section
  // "<supplier>PRICCALC".
  bool retailParametersPerSupplier() const;
  // Options have a retail index of their own (INDEXOPT).
  bool retailOptionIndex() const;

  // ---- the lens catalogue ----------------------------------------------------------------------
  // Tint codes carry the colour type and the absorption, and tint texts say
  // them (PRODUCT CHECK or CONFIGURATION TYPE).
  bool tintsByColourType() const;
  // Elliptic diameters in the range lists get the suffix " E" (PRODUCT CHECK).
  bool marksEllipticDiameters() const;
  // Tints are grouped by their percentage (PRODUCT CHECK or CONFIGURATION
  // TYPE).
  bool groupsTintsByPercent() const;
  // The refraction entry steps come from the catalogue's lens type flag
  // (PRODUCT CHECK).
  bool refractionStepsFromCatalogue() const;
  // A lens offers mounting when it has one of PRODUCT CODE_MONTAGE among its
  // options (PRODUCT CHECK).
  bool offersMounting() const;

  // ---- catalogue and program updates ----------------------------------------------------------
  // The catalogue, the price designs and the program come from the
  // edition's own FTP folder, with stamps written as DDMMYY (PRODUCT CHECK).
  bool updatesFromFtpFolder() const;
  // The edition's special price list is checked at start, asked for when
  // PRODUCT UPDATE=SPECIAL, and its delivered codes are kept on import
  // (CONFIGURATION TYPE).
  bool hasSpecialPriceList() const;
  // A catalogue import changes the retail price codes by its substitution
  // list. Any part of "QOD", an empty code too, counts, as imports always
  // matched it (CONFIGURATION TYPE).
  bool changesPriceCodesOnImport() const;

  // ---- the calculation (CONFIGURATION TYPE) ----------------------------------------------------
  // An answer that the edge is too thin (1218) is explained: by the
  // message and by how many millimetres are missing.
  bool explainsThinEdge() const;

  // ---- the stored order (CONFIGURATION TYPE) ---------------------------------------------------
  // The end-customer field ConsRes holds the second-pair and commercial flags.
  bool consumerFlagsInOrder() const;
  // The end-customer field ConsRes holds the first order's reference of a
  // second pair.
  bool secondPairRefersToFirstOrder() const;
  // A host number gives the side numbers: itself on the right, ".0" added on
  // the left.
  bool sideNumbersFromHostNumber() const;
  // A KESTROLIN of edition XUH shares the SQL order tables (KESTROLIN TYPE):
  // the header keeps the end customer's flags in ConsRes and the remark
  // whole, as that program writes them.
  bool sharesOrdersWithXuhKestrolin() const;
  // A PELLUCAST of edition XUH shares the customers (PELLUCAST TYPE): a
  // customer's alias finds its orders' status too.
  bool sharesCustomersWithXuhPellucast() const;

  // ---- order sheets and the information window (PRODUCT CHECK) -------------------------------
  // The customer number is printed as seven digits with leading zeros.
  bool sevenDigitCustomerNumbers() const;
  // The minimum centre thickness is shown: a column of the sheets' diameter
  // table, a caption of the information window.
  bool showsMinimumCentre() const;
  // The diameter table has the base curve column.
  bool sheetShowsBaseCurve() const;
  // The base curve fields hold the individual's vertex distance, captioned
  // so: in the information window and on the lens page.
  bool showsVertexDistanceAsBaseCurve() const;

  // ---- lens page -------------------------------------------------------------------------------
  // Each tint, coating, diameter and lens choice shows the component prices
  // again (CONFIGURATION TYPE).
  bool showsComponentPrices() const;
  // The elliptic box means round: ticked, a side is ordered round (PRODUCT CHECK).
  bool ellipticBoxMeansRound() const;
  // The add-on 1 box serves both eyes and gives way to a second pair
  // (CONFIGURATION TYPE).
  bool addOn1GivesWayToSecondPair() const;
  // A lens chosen or cleared on one eye checks the other eye's refraction
  // again (PRODUCT CHECK).
  bool rechecksOtherEyeOnLensChoice() const;
  // The edition's brand boxes of the panel are ticked by the reset and after
  // a load (MEROVANT TYPE, which names the preset).
  bool presetsBrandBoxes() const;
  // The knife-edge box is in use whatever CONFIGURATION KNIFEEDGE says
  // (PRODUCT CHECK).
  bool alwaysOffersKnifeEdge() const;
  // The add-on 2 box orders a fictive lens, for both eyes (PRODUCT CHECK).
  bool addOn2OrdersFictiveLens() const;
  // The add-on 1 box is the Ocumark add-on of both eyes (PRODUCT CHECK KIW,
  // CONFIGURATION TYPE YAX or ZOV).
  bool addOn1IsOcumark() const;

  // ---- the lens catalogue's groups (PRODUCT CHECK) ---------------------------------------------
  // The configurable panel: lens types keep their product groups in RES4,
  // the import writes them there and the lens lists select by them
  // (PRODUCT CHECK).
  bool productGroupsInRes4() const;

  // ---- the file and price columns --------------------------------------------------------------
  // CONFIGURATION TYPE is in the file, empty or not: the tracer settings
  // fall back to older sections only without it.
  bool hasConfigurationType() const;
  // The price column shown is at least the second, and the levels are named
  // "Level 1" and "Level 2" (MEROVANT TYPE; a part of "XUH KWE" counts, as
  // the list was searched).
  bool pricesFromSecondColumn() const;

 private:
  std::string type_;
  std::string configuration_;
  std::string productCheck_;
  std::string kestrolin_;
  std::string pellucast_;
  bool hasType_ = false;
  bool hasConfiguration_ = false;
};

// The edition as the settings hold it now: each call looks at the files
// once, so that a changed or replaced "MEROVANT.INI" is followed, and reads
// the keys again only when a file of the chain changed.
Edition edition();
// The edition as the given "MEROVANT.INI" holds it.
class Settings;
Edition edition(const Settings& lens);

}  // namespace orv::config
