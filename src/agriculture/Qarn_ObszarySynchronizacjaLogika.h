#pragma once

#include "core/TColor.h"
#include "maps/ObszarySynchronizacja.h"
#include "tables/BXML_Obszary.h"

#include <QString>

#include <cstdint>
#include <vector>

// What "Synchronizacja obszarów" of the farm edition does without its widgets: the field rows
// with their kind and colour, the choice, the export of the chosen fields with their cut-outs in
// batches of 100 and the deletion of the chosen fields on the server and here. Each batch goes
// through the areas synchronisation (its compressed request, the answer's ids resolved to the
// records as they were sent, the table saved); the table and the field list stay the editor's.
class TQarn_ObszarySynchronizacjaLogika
{
public:
    static constexpr int kWielkoscPaczki = 100;

    TQarn_ObszarySynchronizacjaLogika(TOBXML_Obszary &tabela, TRekListaPol &lista,
                                      TObszarySynchronizacjaLogika::TUslugi uslugi);

    // The rows: records whose R1 is neither empty nor exactly the cut-out mark, by name.
    void Wypelnij();
    const std::vector<TRekObszary *> &Wiersze() const { return m_wiersze; }
    std::vector<bool> Wybrane; // by row

    static QString TekstRodzaju(std::int32_t l1);
    static velmo::TColor KolorWiersza(std::int32_t l1);

    void ZaznaczNiezsynchronizowane();
    void ZaznaczLokalne();
    void ZaznaczWszystkie(bool wybrane);
    int LiczbaWybranych() const;

    // The records an export sends: each chosen field with an entry in the field list, followed by
    // its existing cut-outs 1..n.
    std::vector<TRekObszary *> RekordyDoWyslania();
    // The export; the records the server took (the warning names a shortfall).
    int Eksportuj();
    // The deletion after its question: the status of "UsunObszary3" (0 when not asked).
    int Usun();
    int UsunietoNaSerwerze = 0;

private:
    RObszOK *wpis(const TRekObszary *pole);

    TOBXML_Obszary &m_tabela;
    TRekListaPol &m_lista;
    TObszarySynchronizacjaLogika::TUslugi m_uslugi;
    TObszarySynchronizacjaLogika m_obszary;
    std::vector<TRekObszary *> m_wiersze;
};
