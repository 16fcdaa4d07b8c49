#pragma once

#include "core/TColor.h"
#include "maps/PrzelaczanieWleczeniem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_Obszary;
struct TRekObszary;

// The logic of "Synchronizacja obszarów": every area of the area editor's table with its
// synchronisation kind, the choice, the export of the chosen areas to the fleet server in
// compressed batches and the deletion of chosen server areas there and here. The window holds the
// grid and the buttons and calls these operations; tests drive them directly.
class TObszarySynchronizacjaLogika
{
public:
    // the kinds in the order the "Rodzaj" column ranks them
    enum Rodzaj { Niezsynchronizowany = 0, Lokalny, Serwerowy };
    enum Kolumna { KolNazwa = 0, KolK1, KolK2, KolK3, KolRodzaj, LiczbaKolumn };
    static constexpr int kWielkoscPaczki = 100; // a batch runs from its start to start + 100

    struct TUslugi
    {
        // "SynchronizacjaObszarow3" with the compressed batch: the transfer's result (0 sent)
        std::function<int(QByteArrayView paczka, QByteArray &odpowiedz)> wyslij;
        // "UsunObszary3" with the server ids: the status (200 done)
        std::function<int(const QList<std::int32_t> &idsSerwera)> usun;
        // the background import skips its next import of the areas
        std::function<void()> pominImport;
        // the table saved after every accepted batch (with unique names); false when not written
        std::function<bool(TOBXML_Obszary &)> zapisz;
    };

    explicit TObszarySynchronizacjaLogika(TOBXML_Obszary &tabela, TUslugi uslugi = {});

    static int RodzajObszaru(std::int32_t l1);
    static QString TekstRodzaju(int rodzaj);
    static velmo::TColor KolorRodzaju(int rodzaj);

    // FormShow: the sort state back to the name ascending, sorted, nothing chosen.
    void Pokaz();
    void Sortuj();
    // A press on a header: that column; the same one again flips the direction.
    void KliknietoNaglowek(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    const std::vector<TRekObszary *> &Lista() const { return m_lista; }
    TRekObszary *Wiersz(int wiersz) const; // data rows from 1; nullptr beyond
    QString TekstKomorki(int kolumna, int wiersz) const; // row 0: the titles
    velmo::TColor TloWiersza(int wiersz) const;

    // the choice
    void ZaznaczWszystkie(bool wybrany);
    void ZaznaczNiezsynchronizowane();
    void Przelacz(int wiersz); // a double click on the current row
    void MyszWcisnieta(int wiersz) { m_wleczenie.Wcisnieta(wiersz); }
    void MyszZwolniona() { m_wleczenie.Zwolniona(); }
    void WejscieWWiersz(int wiersz); // the pointer entered a row while the button is held
    int LiczbaWybranych() const;

    // "Eksportuj wybrane na serwer ->": the chosen areas in batches; the accepted total.
    int Eksportuj();
    // One batch: false (nothing changed) when the transfer failed; `przyjete` the accepted count.
    bool WyslijPaczke(const std::vector<TRekObszary *> &paczka, int &przyjete);
    // The answer's "IDS" and "CNT" lines applied to the batch as it was sent: the count.
    int PrzyjmijOdpowiedz(const QByteArray &odpowiedz, const std::vector<TRekObszary *> &paczka);
    // "Kasuj wybrane i usuń z serwera" after its question.
    void Usun();

    std::function<void()> WierszeZmienione; // rows, their number or their marks changed

private:
    void zmienione();

    TOBXML_Obszary &m_tabela;
    TUslugi m_uslugi;
    std::vector<TRekObszary *> m_lista;
    int m_kolumna = 0, m_poprzednia = 0;
    bool m_malejaco = false;
    TPrzelaczanieWleczeniem m_wleczenie;
};
