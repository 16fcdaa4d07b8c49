#pragma once

#include "tables/BXML_Obszary.h"

#include <QByteArrayView>

// The merge of a server's areas file (its OBSZAR blocks) into an areas table, as the areas editor
// does it without questions: a server area overwrites the local one of its server identifier, or
// is added; each merged area is marked as on the server and takes its server identifier as its
// own (a symbol of 0 or below becomes the default -10, an area without an id of its own
// gets the largest + 1); a local area marked as on the server that the file no longer holds becomes
// local only. The table is then sorted and saved with unique names; false when it could not be
// saved.
namespace ObszarySerwera {
bool ImportujPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst);
// The merge alone, sorted, not saved.
void ScalPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst);
} // namespace ObszarySerwera
