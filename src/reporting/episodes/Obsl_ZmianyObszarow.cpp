/*
 * Looks up the area of each position through m_obszary and adds a record when the area id differs
 * from the previous position's. Ids 0, 0, 7, 7, 0 give records at indexes 0, 2 and 4.
 */
#include "reporting/episodes/Obsl_ZmianyObszarow.h"

#include "maps/Obsl_Obszary.h"

TOObsl_ZmianyObszarow::TOObsl_ZmianyObszarow(QObject *parent)
    : QObject(parent)
    , m_obszary(std::make_unique<TOObsl_Obszary>())
{
}

TOObsl_ZmianyObszarow::~TOObsl_ZmianyObszarow() = default;

void TOObsl_ZmianyObszarow::WyznaczZmiany()
{
    WyczyscZmiany();
    if (!Pozycje || Pozycje->size() < 2)
        return;
    std::int32_t poprzedni = 0;
    for (std::size_t i = 0; i < Pozycje->size(); ++i) {
        const TRekZdarzenieStare &p = (*Pozycje)[i];
        TTrafienieObszaru t;
        // A failed lookup resets the hit, so id 0 stands for outside and leaving an area counts as
        // a change.
        if (!m_obszary->ObszarPozycji(p.DlugoscDDMM(), p.DlugoscUlamek(), p.SzerokoscDDMM(),
                                      p.SzerokoscUlamek(), t))
            t = TTrafienieObszaru{};
        // The first position skips this test; otherwise a start outside every area would equal the
        // initial 0 and go unrecorded.
        if (i > 0 && t.Id == poprzedni)
            continue;
        poprzedni = t.Id;
        TRekDetekcjaObszarow z;
        z.Pozycja = &p;
        z.Indeks = static_cast<std::int32_t>(i);
        z.IdObszaru = t.Id;
        z.Nazwa = t.Nazwa.left(40);
        z.Ikona = t.Obraz;
        z.Obszar = t.Rekord;
        z.MinPobyt = t.Typ1;
        z.MaxPobyt = t.Typ2;
        if (t.Rekord) {
            z.Tekst1 = t.Rekord->Tekst1;
            z.Tekst2 = t.Rekord->Tekst2;
        }
        Zmiany.push_back(std::move(z));
    }
}
