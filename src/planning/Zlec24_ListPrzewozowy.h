#pragma once

#include "core/DateTime.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TOBXML_Obszary;
class TODrukara;

// The data of one transport list, as the order editor's controls stand.
struct TRekZlec24_Wydruk
{
    QString NrZlecenia;
    QString MiejsceZaladunku, AdresZaladunku;
    QString MiejsceRozladunku, AdresRozladunku;
    QStringList NazwyLadunku, Pojemnosci, Wagi;
    QString Opis, Naczepa, Kategoria, Kierowca, Pojazd;
};

// The transport list of a daily order: its data and its single printed page, the blank form
// `gfx/ListPrzewozowy.jpg` as the background with the data written at fixed fractions of the
// page.
namespace Zlec24ListPrzewozowy {

// The index of the unloading point: the first fulfilment point, else the last. With sub-licence
// entries `wybierzKlienta` is given one display name per entry ("Wybierz klienta") and answers
// the chosen line (nothing when cancelled); the first point whose area is that entry's end area
// is then the unloading point, when there is one. -1 for an order without points.
int PunktRozladunku(const TRekBXML_Zlec24_Zlec &z, const std::vector<TRekSublicencja> &sublicencje,
                    const std::function<std::optional<int>(const QStringList &)> &wybierzKlienta);

// The texts of the editor's controls the list takes.
struct TPolaEdytora
{
    QString NrZlecenia, Opis, Naczepa, Kierowca, Pojazd;
    QStringList Ladunek; // the load lines
};

// The list's data; area names and addresses from the areas table (empty for a missing area).
TRekZlec24_Wydruk Dane(const TRekBXML_Zlec24_Zlec &z, const TPolaEdytora &pola, int rozladunek,
                       const TOBXML_Obszary *obszary, const QString &kategoria);

// The first category's name of the vehicle with the serial number; empty when there is none.
QString KategoriaPojazdu(std::int32_t sn);

// The page's measures: line height and the three font heights.
struct TMiary
{
    int L = 0, F1 = 0, F2 = 0, F3 = 0;
};
TMiary Miary(int W, int H);

// One text of the page: the font height, the position, the text.
struct TTekstListu
{
    int czcionka = 0, x = 0, y = 0;
    QString tekst;
};
// The texts of the page in the order they are printed.
std::vector<TTekstListu> Teksty(const TRekZlec24_Wydruk &d, int W, int H, TDateTime dzis);

// The blank form beside the program.
QString PlikTla();

// Prints the list on one page: the picture is read first (missing or unreadable: the user is
// told, nothing is printed); then the printer choice (cancelled: nothing), the background in 21
// strips under "Trwa wydruk...", the texts. False when nothing was printed. Without
// `wybierzDrukarke` the printer the layer has is used as it is.
bool Drukuj(TODrukara &drukara, const TRekZlec24_Wydruk &d, TDateTime dzis,
            const QString &plikTla = PlikTla(), bool wybierzDrukarke = true);

} // namespace Zlec24ListPrzewozowy
