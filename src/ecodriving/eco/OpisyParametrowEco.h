#pragma once

#include <QString>

// The texts of the ten scored parameters that the report shows besides their values: the name
// (the title of the "?" hint and the line of the choice list) and the description, the hint's
// body, whose lines are separated by a single carriage return.
namespace OpisyParametrowEco {

// Parameter k (1..10); empty outside.
QString Nazwa(int k);
QString Opis(int k);

} // namespace OpisyParametrowEco
