#include "agriculture/Funkcje.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/ExcLog.h"
#include "core/DateTime.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <QFileInfo>
#include <QHash>

#include <exception>
#include <tuple>

namespace Qarn_Funkcje {

double TekstNaLiczbe(const QString &tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok); // QString::toDouble reads the C locale
    return ok ? v : 0;
}

bool PlikIstnieje(const QString &sciezka)
{
    if (sciezka.isEmpty())
        return false;
    return QFileInfo::exists(sciezka);
}

namespace {

// The keys of the rows a rebuild reuses: a virtual input's and a (vehicle, component) pair's.
using QarnKluczWejscia = std::tuple<std::int32_t, QString, std::int32_t, std::int32_t>;
using QarnKluczKomponentu = std::pair<std::int32_t, std::int32_t>;

struct QarnKluczWejsciaHash
{
    size_t operator()(const QarnKluczWejscia &k) const noexcept
    {
        return qHashMulti(0, std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k));
    }
};

struct QarnKluczKomponentuHash
{
    size_t operator()(const QarnKluczKomponentu &k) const noexcept
    {
        return qHashMulti(0, k.first, k.second);
    }
};

std::unique_ptr<TRekKompRolniczy> qarnNowyWiersz(std::int32_t sn, const QString &nazwa,
                                                 TDateTime teraz)
{
    auto r = std::make_unique<TRekKompRolniczy>();
    r->SN = sn;
    r->DATA = teraz;
    r->NAZWA = nazwa;
    r->XID = -1;
    r->XMODDATA = teraz;
    return r;
}

void qarnOdbuduj(const TOBXML_WejsciaWirtualne &wejscia, TOQarn_BXML_KompRolnicze &przyrzady,
                 const TOBXML_Komponenty *komponenty, const TOWarstwaBaz *baza)
{
    // 1. the working list; the first row of each key in table order
    std::vector<std::unique_ptr<TRekKompRolniczy>> robocza;
    std::unordered_map<QarnKluczWejscia, const TRekKompRolniczy *, QarnKluczWejsciaHash> wgWejscia;
    std::unordered_map<QarnKluczKomponentu, const TRekKompRolniczy *, QarnKluczKomponentuHash>
            wgKomponentu;
    for (const auto &r : przyrzady.Rekordy) {
        if (r->idKomponentu == 0)
            wgWejscia.try_emplace(QarnKluczWejscia{r->SN, r->NAZWA, r->linie, r->maska}, r.get());
        wgKomponentu.try_emplace(QarnKluczKomponentu{r->SN, r->idKomponentu}, r.get());
    }
    const TDateTime teraz = velmo::now();

    // 2. the virtual inputs, in table order
    for (const auto &we : wejscia.Rekordy) {
        const auto f = wgWejscia.find(QarnKluczWejscia{we->SN, we->NAZWA, we->I_LI, we->I_MA});
        if (f != wgWejscia.end()) {
            robocza.push_back(std::make_unique<TRekKompRolniczy>(*f->second));
            continue;
        }
        auto r = qarnNowyWiersz(we->SN, we->NAZWA, teraz);
        r->linie = we->I_LI;
        r->maska = we->I_MA;
        robocza.push_back(std::move(r));
    }

    // 3. every component under every vehicle of the base
    if (komponenty && baza) {
        for (const auto &poj : baza->Pojazdy()) {
            for (const auto &k : komponenty->Rekordy) {
                const auto f = wgKomponentu.find(QarnKluczKomponentu{poj->SN, k->I_ID});
                if (f != wgKomponentu.end()) {
                    robocza.push_back(std::make_unique<TRekKompRolniczy>(*f->second));
                    continue;
                }
                auto r = qarnNowyWiersz(poj->SN, k->NAZWA, teraz);
                r->zKomponentu = 1;
                r->idKomponentu = k->I_ID;
                robocza.push_back(std::move(r));
            }
        }
    }

    // 4. the old rows go; 5. the working rows come in their order, local ones renumbered
    // -1, -2, ... (the least identifier is followed as rows come in, which is what asking the
    // table for its next local identifier before each row gives)
    przyrzady.UsunWszystkie();
    przyrzady.Rekordy.reserve(robocza.size());
    std::int32_t najmniejszy = 0;
    for (auto &r : robocza) {
        if (r->XID < 0)
            r->XID = najmniejszy - 1;
        najmniejszy = std::min(najmniejszy, r->XID);
        przyrzady.Dodaj(std::move(r));
    }
}

} // namespace

void OdbudujKomponentyRolnicze(const TOBXML_WejsciaWirtualne &wejscia,
                               TOQarn_BXML_KompRolnicze &przyrzady,
                               const TOBXML_Komponenty *komponenty, const QString &folderLogu,
                               const TOWarstwaBaz *baza)
{
    const QString plikLogu = QStringLiteral("Excn.log");
    try {
        qarnOdbuduj(wejscia, przyrzady, komponenty, baza);
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, plikLogu, e);
    } catch (...) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, plikLogu, QStringLiteral("nieznany wyjątek"));
    }
    try {
        // 6. sorted and saved when rows exist (also after a failure)
        if (przyrzady.LiczbaRekordow() > 0) {
            przyrzady.Sortuj();
            if (!przyrzady.Zapisz())
                Qarn_ExcLog::ZapiszWyjatek(folderLogu, plikLogu,
                                           QStringLiteral("Nie można zapisać ") + przyrzady.PlikXML);
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, plikLogu, e);
    } catch (...) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, plikLogu, QStringLiteral("nieznany wyjątek"));
    }
}

} // namespace Qarn_Funkcje
