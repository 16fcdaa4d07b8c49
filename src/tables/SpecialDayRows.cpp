#include "tables/SpecialDayRows.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "tables/BXML_DniSpecjalne.h"

#include <cmath>

std::vector<glowny::TDzienSpecjalny> glowny::CzytajDniSpecjalne(const QString &plikXml)
{
    TOBXML_DzienSpec t;
    t.PlikXML = plikXml;
    std::vector<TDzienSpecjalny> dni;
    if (!t.Wczytaj())
        return dni;
    for (const auto &r : t.Rekordy)
        dni.push_back({r->SN, r->DATA, r->I_ILD, r->I_KLN, r->I_KLT, r->S_TYP, r->S_RDJ});
    return dni;
}

void glowny::OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t idWlasciciela,
                       std::vector<TWierszDnia> &wiersze)
{
    if (wiersze.empty())
        return;
    bool marked = false;
    for (const TDzienSpecjalny &d : dni) {
        if (d.SN != 1 && d.SN != idWlasciciela)
            continue;
        const double first = std::floor(d.DATA);
        const double last = first + (d.I_ILD == 0 ? 1 : d.I_ILD) - 1;
        const QString name
                = velmo::cutToCp1250Bytes(QString(d.S_TYP + QStringLiteral(": ") + d.S_RDJ), 40);
        for (TWierszDnia &w : wiersze) {
            const double day = std::floor(w.dzien);
            if (day < first || day > last)
                continue;
            w.kolorTekstu = d.I_KLN;
            w.kolorTla = d.I_KLT;
            w.nazwa = name;
            marked = true;
        }
    }
    if (marked)
        for (TWierszDnia &w : wiersze)
            if (w.nazwa.isEmpty() || w.nazwa == QStringLiteral("Niezdefiniowany")) {
                w.kolorTekstu = 0;
                w.kolorTla = 16777215;
                w.nazwa = QStringLiteral("Standard");
            }
    constexpr std::uint32_t kZmianaNazwy = 1u << 13;
    for (std::size_t i = 1; i < wiersze.size(); ++i) {
        if (wiersze[i].nazwa != wiersze[i - 1].nazwa)
            wiersze[i].flagi |= kZmianaNazwy;
        else
            wiersze[i].flagi &= ~kZmianaNazwy;
    }
}

void glowny::OznaczDniSpecjalne(std::int32_t idWlasciciela, std::vector<TWierszDnia> &wiersze)
{
    if (wiersze.empty())
        return;
    std::vector<TDzienSpecjalny> dni
            = CzytajDniSpecjalne(velmo::katalogTabel() + QStringLiteral("DniSpec.xml"));
    if (!(oglowny && oglowny->OpcjeZaaw.BrakDniSwiat())) {
        const std::vector<TDzienSpecjalny> szablony
                = CzytajDniSpecjalne(velmo::programPath(QStringLiteral("DniSpec_Szablony.xml")));
        dni.insert(dni.end(), szablony.begin(), szablony.end());
    }
    OznaczDni(dni, idWlasciciela, wiersze);
}
