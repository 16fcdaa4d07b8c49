#pragma once

#include "agriculture/Qarn_DefinicjaObszaruLogika.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_Obszary.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What the fields editor does to the areas table without its widgets: the outline of a redrawn
// field stored with its cut-outs, the stay times of the detail boxes, the ids a deletion takes
// and the import of the server's fields.
namespace Qarn_RolnEdycjaObszarow {

// The number of cut-outs the field's R1 names (its third part; 0 when it does not read).
int LiczbaWycinkow(const TRekObszary &pole);

// The outline of the drawing window and the address list as the editor's working copy holds them.
struct TObrysPola
{
    TLonLatList Obrysy{1};  // 0 the field, then its cut-outs
    bool Przerysowany = false;
    bool AdresyZmienione = false;
    std::vector<Robocze::FiveTextRecord> Adresy;
};

// Stores a field's outline: with fewer cut-outs than before the field gets `nowyKlucz` and
// the cut-outs it keeps take that key in their names, the others are left as orphans; with more,
// cut-out records of the key are taken where they stand or made; a field without addresses then
// takes the drawn vertices (field and cut-outs), one with addresses keeps its vertices and takes
// a changed address list. A field on the server is marked changed. The list is rebuilt; the
// table is not saved.
void ZapiszObrys(TOBXML_Obszary &tabela, TRekListaPol &lista, TRekObszary &pole, const TObrysPola &obrys,
                 const QString &nowyKlucz);

// The outlines the drawing window starts with: the field's vertices, then each cut-out 1..n of
// its entry that exists with vertices.
TLonLatList ObrysyPola(const TOBXML_Obszary &tabela, const TRekObszary &pole);

// The stay time boxes: "1:5" reads 65 minutes and shows "01:05"; a text that does not read is
// -1 and shows "  :  ".
int MinutyCzasu(const QString &tekst);
QString TekstCzasu(int minuty);

// The ids of the records a deletion of the field removes: the field, then its existing cut-outs
// 1..n. The server deletions go through those on the server, the last first and the field last.
std::vector<std::int32_t> IdyUsuwanych(const TOBXML_Obszary &tabela, const TRekObszary &pole);
std::vector<std::int32_t> IdySerweraDoUsuniecia(const TOBXML_Obszary &tabela, const std::vector<std::int32_t> &idy);

// Deletes the field and its cut-outs: on the server first when asked (`usunZSerwera` with each
// server id, 200 done); a failure ends it with nothing removed here (false). The table is sorted,
// not saved.
bool UsunPole(TOBXML_Obszary &tabela, std::int32_t idPola, bool zSerwera,
              const std::function<int(std::int32_t idSerwera)> &usunZSerwera);

// The import of the server's areas. The whole answer is read before the table changes: a block
// that does not read (an unclosed block, a line that is no field line, a number field or vertex
// that is no number) is skipped and logged in `folderLogu`'s "Excn.log". Records that are neither
// fields nor cut-outs are dropped, but their server ids count as on the server. A local record
// with the server id of a taken record gets its values; other taken records are appended; each
// takes its server id as its id. Local records on the server that the answer lacks become local.
struct TWynikImportu
{
    bool Pusty = false; // the answer had no lines: nothing done
    int Przyjete = 0;   // fields and cut-outs taken in
    int Pominiete = 0;  // blocks that did not read
};
TWynikImportu ImportujPola(TOBXML_Obszary &tabela, QByteArrayView odpowiedz, const QString &folderLogu);

// "Przypisz innym": every chosen area other than the current field takes the field's icon (a
// negative one becomes "no icon", -10) or its colour; those on the server are marked changed
// (bit 1 of L1). True when a record changed; the table is not saved.
bool PrzydzielInnym(TOBXML_Obszary &tabela, const std::vector<std::int32_t> &wybrane,
                    std::int32_t biezaceId, bool ikona, std::int32_t ik, std::int32_t kl);

// The filter row: a typed text filters a column as a case-insensitive match of "*" + text ("*"
// and "?" the wildcards), so a text matches the values that end with it; an empty text passes
// everything.
bool PasujeDoFiltra(const QString &wartosc, const QString &filtr);

} // namespace Qarn_RolnEdycjaObszarow
