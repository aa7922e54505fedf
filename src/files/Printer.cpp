#include "files/Printer.h"

namespace files {

namespace {
std::shared_ptr<Printer> &installed() {
    static std::shared_ptr<Printer> printer;
    return printer;
}
}  // namespace

Printer::~Printer() = default;

Printer *currentPrinter() { return installed().get(); }

void setCurrentPrinter(std::shared_ptr<Printer> printer) { installed() = std::move(printer); }

}  // namespace files
