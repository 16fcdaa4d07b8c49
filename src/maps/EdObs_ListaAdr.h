#pragma once

#include "core/RoboczeTeksty.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

class TCacheGeoWyborAdresuLogika;

// The logic of "Lista adresów obszaru": the address entries of one area (country, voivodeship,
// county, town, street), edited in place on the caller's list. Grid row 0 is the header; data
// row r shows entry r - 1, and an empty list shows one empty row.
class TEdObs_ListaAdrLogika
{
public:
    enum Kolumna { KolKraj = 0, KolWojewodztwo, KolPowiat, KolMiasto, KolUlica, LiczbaKolumn };

    explicit TEdObs_ListaAdrLogika(std::vector<Robocze::FiveTextRecord> &lista);

    std::vector<Robocze::FiveTextRecord> &Lista() { return m_lista; }
    // Rows of the grid with the header (at least 2).
    int LiczbaWierszy() const { return std::max(int(m_lista.size()) + 1, 2); }
    QString TekstKomorki(int kolumna, int wiersz) const;

    // "Dodaj" after the location chooser closed: one entry per chosen county or town when its
    // box reads ">Wybrano wiele<", else one entry of the boxes; nothing after a cancel. The
    // number of entries added.
    int Dodaj(const TCacheGeoWyborAdresuLogika &wybor);
    // One entry from its five texts, each cut to its capacity.
    void DodajWpis(const QString &kraj, const QString &wojewodztwo, const QString &powiat,
                   const QString &miasto, const QString &ulica);
    // "Usuń": grid rows `od`..`do_` (the header and rows past the list remove nothing), after
    // the default question. The number of entries removed.
    int Usun(int od, int do_);

private:
    std::vector<Robocze::FiveTextRecord> &m_lista;
};
