#pragma once

#include "core/TColor.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_Korytarze;
struct TRekBXML_Korytarz;

// The logic of "Synchronizacja" of the corridor editors: the corridors of the editor's table by
// name, their marks, the export of the marked ones in groups, the import of the server's
// corridors and the deletion of the marked ones on the server and here. The window holds the grid
// and the buttons; tests drive this class directly. The table stays the opener's.
class TKorytarzeSynchroLogika
{
public:
    static constexpr int kGrupaEksportu = 34;
    static constexpr int kGrupaUsuwania = 101;

    struct TUslugi
    {
        // one group through the table's export: the status (200 taken)
        std::function<int(const std::vector<TRekBXML_Korytarz *> &)> eksportuj;
        // the table's import of the server's corridors: the status
        std::function<int()> importuj;
        // the server deletion in groups: how many the server deleted
        std::function<int(const std::vector<TRekBXML_Korytarz *> &)> usun;
    };

    explicit TKorytarzeSynchroLogika(TOBXML_Korytarze &tabela, TUslugi uslugi = {});

    static bool Niezsynchronizowany(const TRekBXML_Korytarz &r);

    // FormShow, and the refresh after an import or a deletion: the list by name, nothing marked.
    void Pokaz();
    const std::vector<TRekBXML_Korytarz *> &Lista() const { return m_lista; }
    int LiczbaWierszy() const { return int(m_lista.size()) + 1; } // with the header
    TRekBXML_Korytarz *Wiersz(int wiersz) const; // data rows from 1
    QString TekstKomorki(int wiersz) const;      // row 0 "Nazwa"
    velmo::TColor TloWiersza(int wiersz) const;

    void ZaznaczNiezsynchronizowane();
    void ZaznaczWszystkie(bool zaznaczony);
    void Przelacz(int wiersz);
    int LiczbaZaznaczonych() const;

    // Marking with the mouse and keys: a press (with the right button the row under it is first
    // selected through `wybierz`), the selection moving to a row, any key release, a double click
    // on the selected row.
    void MyszWcisnieta(bool prawy, int wiersz);
    void WyborWiersza(int wiersz);
    void KlawiszZwolniony() { m_znaczenie = false; }
    void DwuKlik(int wybrany) { Przelacz(wybrany); }
    bool Znaczenie() const { return m_znaczenie; }
    std::function<void(int)> wybierz; // the grid selects a row (and calls WyborWiersza)

    // "Eksportuj wybrane na serwer ->": the exported count.
    int Eksportuj();
    // "Importuj z serwera <-".
    void Importuj();
    // "Kasuj wybrane i usuń z serwera" (after its question).
    void Usun();

    std::function<void()> WierszeZmienione;
    std::function<void()> zamknijDrugiPasek; // the program's second bar window, when open

private:
    void zmienione();

    TOBXML_Korytarze &m_tabela;
    TUslugi m_uslugi;
    std::vector<TRekBXML_Korytarz *> m_lista;
    bool m_znaczenie = false;
    int m_wcisniety = -1, m_ostatni = -1;
    bool m_ostatniPrzelaczony = false;
};
