#pragma once
// What a screen reader is told of the tape: a read-only, multi-line text
// with its selection and caret, through Qt's accessibility text interface.
namespace tvx {

// Registers the tape's accessible interface with Qt (once; later calls do
// nothing). Qt builds it only when an assistive technology asks.
void installTapeAccessible();

}  // namespace tvx
