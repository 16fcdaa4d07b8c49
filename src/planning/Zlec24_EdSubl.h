#pragma once

#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QString>
#include <QStringList>

#include <vector>

// The sub-licence list of a daily order or of a route: the entries it edits (the order's when an
// order is given, else the route's), the display names of the account's sub-licences and the
// end-area names a route offers. The dialogs "Sublicencje zlecenia" and "Dodaj sublicencję" show
// it; tests drive it directly.
class TZlec24EdSublLogika
{
public:
    static constexpr int kNazwaObszaru = TOBXML_Zlec24_Trasy::kNazwaSublicencji;

    // `trasa` supplies the end areas; with no order it also holds the entries edited.
    TZlec24EdSublLogika(const std::vector<TRekSublicencja> &lista, TRekBXML_Zlec24_Zlec *zlecenie,
                        TRekBXML_Zlec24_Trasa *trasa);

    const std::vector<TRekSublicencja> &Lista;
    // The entries edited; nullptr with neither an order nor a route.
    std::vector<TRekSublicencjaTrasy> *Wpisy = nullptr;
    const TRekBXML_Zlec24_Trasa *Trasa = nullptr;

    // The description of the first record with the id when it is not empty, else its name;
    // empty when no record has the id.
    static QString NazwaWyswietlana(const std::vector<TRekSublicencja> &lista, std::int32_t id);
    // One header row and at least one data row.
    int LiczbaWierszy() const;
    // Row 0 is the header; data rows show an entry's display name and end area.
    QString TekstKomorki(int wiersz, int kolumna) const;

    // "Dodaj": the display name of every record in list order, and the route's point names each
    // once in point order (none without a route).
    QStringList NazwySublicencji() const;
    QStringList ObszaryKoncowe() const;
    // "OK" of the add dialog with the chosen position (-1 none) and the end area's text: false
    // when nothing is chosen or an entry with that id is listed already.
    bool Dodaj(int pozycja, const QString &obszar);
    // The entry shown on the row (1 = the first); false when the row holds none.
    bool MoznaUsunac(int wiersz) const;
    void Usun(int wiersz);
};
