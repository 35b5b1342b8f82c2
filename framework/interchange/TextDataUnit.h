// The text scanner of the text readers: a character source over a unit and a
// free-format field scanner in one object.
#pragma once

#include "base/EObject.h"
#include "base/TextSource.h"

class TextDataUnit : public UnitSource, public TextDataSource, public EPermObject {
  public:
    explicit TextDataUnit(UNIT* source = nullptr) : UnitSource(source) {}
};
