// The text scanner of the text readers: a character source over a unit and a
// free-format field scanner in one object.
#pragma once

#include "EObject.h"
#include "TextSource.h"

class TextDataUnit : public UnitSource, public TextDataSource, public EPermObject {
  public:
    explicit TextDataUnit(UNIT* source = nullptr) : UnitSource(source) {}
};
