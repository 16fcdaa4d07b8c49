/*
 * Feeds the map preview with trips rows, turning preview indices into the report's own row
 * numbers.
 */
#include "reporting/ui/trips/EV_Przej_PokazNaMapie.h"

TOEV_Przej_PokazNaMapie::TOEV_Przej_PokazNaMapie(QWidget *parent)
    : TOknoPodgladu(parent)
{
    setObjectName(QStringLiteral("OEV_Przej_PokazNaMapie"));
}

// The preview counts records from 0, while the report's cell function counts rows from 1. With
// przesuniecie = 4, record 0 is report row 5, and its label is that row's cell in the column
// klucze[0].
void TOEV_Przej_PokazNaMapie::UstawWiersze(std::vector<const TRekEkran *> rekordy,
                                           TKomorkaRaportu komorka, std::array<int, 3> klucze,
                                           int przesuniecie)
{
    // The records are kept in the member because the position callback reads them through this.
    m_rekordy = std::move(rekordy);
    PodgladNaMapie::TZrodlo z;
    z.Liczba = int(m_rekordy.size());
    z.Kolumny = 3;
    z.Pozycja = [this](int i, double &dl, double &szer) {
        const TRekEkran &w = *m_rekordy[std::size_t(i)];
        dl = w.Start.Dlugosc();
        szer = w.Start.Szerokosc();
    };
    z.Etykieta = [komorka, klucze, przesuniecie](int i) {
        TKomorkaDruku k;
        if (komorka)
            komorka(klucze[0], przesuniecie + i + 1, k);
        return PodgladNaMapie::TEtykieta{k.Tekst, k.Tlo, k.Kolor};
    };
    // Row 0 stays 0, the title row; only data rows are shifted. A column outside 0 to 2 leaves the
    // cell unchanged.
    z.Komorka = [komorka, klucze, przesuniecie](int kolumna, int wiersz, TKomorkaDruku &k) {
        if (!komorka || kolumna < 0 || kolumna > 2)
            return;
        komorka(klucze[std::size_t(kolumna)], wiersz == 0 ? 0 : wiersz + przesuniecie, k);
    };
    // At least 1 is passed, even for an empty list.
    ustawZrodlo(std::move(z), std::max(1, int(m_rekordy.size())));
}
