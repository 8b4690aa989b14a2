#pragma once
class QWidget;

namespace velmora::app {

// "Print Setup": the printer set-up dialog whose choices printing then uses, or
// "No printers installed" when the program has no printer.
void showPrinterSetup(QWidget* parent);

}  // namespace velmora::app
