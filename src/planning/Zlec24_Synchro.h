#pragma once

#include "core/TColor.h"
#include "tables/ListaSynchroZaznaczen.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class TOBXML_Zlec24_Zlec;
struct TRekBXML_Zlec24_Zlec;

// The logic of "Synchronizacja z serwerem" of the daily orders: the week view's table in a list
// of its own order, the marks of its orders, the export of the marked ones in batches, their
// deletion here and on the server, and the import of the server's orders. The window holds the
// grid and the buttons; tests drive this class directly. The table stays the week view's.
class TZlec24SynchroLogika : public TListaSynchroZaznaczen<TRekBXML_Zlec24_Zlec, TOBXML_Zlec24_Zlec>
{
public:
    enum Kolumna { KolZlecenie, KolDzien, KolPojazd, KolKierowca, KolTrasa, KolOpis, LiczbaKolumn };
    // the design widths of the columns in pixels
    static constexpr int kSzerokosci[LiczbaKolumn] = {132, 70, 142, 134, 155, 341};
    // a batch holds the orders from the current one up to 100 further, inclusive
    static constexpr std::size_t kPaczka = 101;
    static constexpr int kProcentZaznaczenia = 85;
    static constexpr velmo::TColor kTloDoEksportu = velmo::kolorRGB(224, 252, 252);
    static constexpr velmo::TColor kTloZwykle = velmo::kolorRGB(255, 251, 240);

    struct TUslugi
    {
        // one batch through the table's export: the status (200 taken)
        std::function<int(const std::vector<TRekBXML_Zlec24_Zlec *> &)> eksportuj;
        // the server deletion in batches: how many the server deleted
        std::function<int(const std::vector<TRekBXML_Zlec24_Zlec *> &)> usun;
        // the table's import of all the server's orders: the status
        std::function<int()> importuj;
        // the vehicle's name of a serial number
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
    };

    explicit TZlec24SynchroLogika(TOBXML_Zlec24_Zlec &tabela, TUslugi uslugi = {});

    // Where the vehicles' names come from (the shots' own fleet).
    void UstawNazwyPojazdow(std::function<QString(std::int32_t sn)> nazwy)
    {
        if (nazwy)
            m_uslugi.nazwaPojazdu = std::move(nazwy);
    }

    static QString Naglowek(int kolumna);
    // The order must go to the server: changed here since its last exchange, or never sent.
    static bool DoEksportu(const TRekBXML_Zlec24_Zlec &r);

    // FormShow, and the refresh after an import or a delete: the vehicles' names, the list by
    // number ascending, nothing marked.
    void Pokaz();
    QString Tekst(int kolumna, int wiersz) const;
    velmo::TColor Tlo(int wiersz) const;

    // The header: the clicked column becomes the sort column; the same column as last time
    // reverses the direction, another keeps it.
    void KliknijNaglowek(int kolumna);
    void Sortuj();
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    // "Eksportuj wybrane na serwer ->": the number exported; -1 while other server work runs.
    int Eksportuj();
    // "Kasuj wybrane i usuń z serwera" (after its question): false when it did nothing.
    bool Usun();
    // "Importuj z serwera <-": the status, not shown; -1 while other server work runs.
    int Importuj();

private:
    TUslugi m_uslugi;
    int m_kolumna = 0, m_ostatnia = 0;
    bool m_malejaco = false;
};
