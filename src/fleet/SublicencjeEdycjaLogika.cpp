/*
 * Holds the edits of the customer's sub-accounts between loading and saving. Wczytaj turns the
 * server's answer into Lista and makes the first entry current; the setters then work on the
 * current entry and mark it changed only when a value really differs. The vehicle edits go through
 * three static helpers that treat a record's places as one packed run of ids followed by zeros.
 * LinieDoZapisu finally encodes the changed entries into lines. Entries whose answer listed more
 * vehicles than a record can hold may be edited, but are left out of what is sent.
 */
#include "fleet/SublicencjeEdycjaLogika.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "server/WarstwaBaz.h"

#include <algorithm>
#include <cmath>

namespace {

// The vehicle lines of one block that name a vehicle (an id above 0), counted past the places.
int sublEdLiczbaPojazdowBloku(const QList<QByteArray> &block)
{
    // Counts on the raw lines, because the decoded record has room for kMaksPojazdow ids only and
    // could not show that more were listed.
    int n = 0;
    QByteArray tag, value;
    for (const QByteArray &line : block) {
        if (ObslXML::RozbierzLinie(line, tag, value) && tag == "IDP" && value.trimmed().toInt() > 0)
            ++n;
    }
    return n;
}

} // namespace

void TSublicencjeEdycjaLogika::WypelnijPojazdy(const TOWarstwaBaz &baza)
{
    std::vector<TPojazd> v;
    v.reserve(std::size_t(baza.LiczbaPojazdow()));
    // The name is converted from CP1250 first and cut afterwards, so the limit of 40 counts
    // characters of the converted text.
    for (const auto &p : baza.Pojazdy())
        v.push_back({p->Id, p->SN, velmo::fromCp1250(p->Nazwa).left(40)});
    WypelnijPojazdy(std::move(v));
}

void TSublicencjeEdycjaLogika::WypelnijPojazdy(std::vector<TPojazd> pojazdy)
{
    std::stable_sort(pojazdy.begin(), pojazdy.end(), [](const TPojazd &a, const TPojazd &b) {
        return QString::compare(a.Nazwa, b.Nazwa, Qt::CaseSensitive) < 0;
    });
    Pojazdy = std::move(pojazdy);
}

void TSublicencjeEdycjaLogika::Wyczysc()
{
    Lista.clear();
    IndeksBiezacej = -1;
}

void TSublicencjeEdycjaLogika::Wczytaj(const QByteArray *odpowiedz)
{
    // Clearing before the check makes a failed request leave an empty list and no current entry,
    // not the previous answer.
    Wyczysc();
    if (!odpowiedz)
        return;
    QList<QByteArray> lines;
    // Trimming also removes the CR of a CRLF line end, which the split at LF leaves behind.
    for (const QByteArray &l : odpowiedz->split('\n'))
        lines << l.trimmed();
    QList<QByteArray> block;
    int closing = -1;
    while (ObslXML::NastepnyBlok(lines, "SUBLICENCJA", block, closing + 1, closing)) {
        TSublicencja s;
        KodDekodXML::DekodujSublicencje(block, s.R);
        s.ZaDuzoPojazdow = sublEdLiczbaPojazdowBloku(block) > TRekSublicencja::kMaksPojazdow;
        Lista.push_back(std::move(s));
    }
    if (!Lista.empty())
        IndeksBiezacej = 0;
}

QStringList TSublicencjeEdycjaLogika::ZaDuzoPojazdow() const
{
    QStringList out;
    for (const TSublicencja &s : Lista)
        if (s.ZaDuzoPojazdow)
            out << s.R.NAZWA;
    return out;
}

// The pointer leads into Lista and is valid only until the list is cleared or loaded again. It is
// null when no entry is current, which each setter checks first.
TSublicencjeEdycjaLogika::TSublicencja *TSublicencjeEdycjaLogika::Biezaca()
{
    if (IndeksBiezacej < 0 || IndeksBiezacej >= int(Lista.size()))
        return nullptr;
    return &Lista[std::size_t(IndeksBiezacej)];
}

void TSublicencjeEdycjaLogika::UstawBiezaca(int indeks)
{
    IndeksBiezacej = indeks >= 0 && indeks < int(Lista.size()) ? indeks : -1;
}

// Looks only at the used places; an id of 0 marks a free place and so never counts as assigned.
bool TSublicencjeEdycjaLogika::CzyPojazdPrzydzielony(const TRekSublicencja *s, std::int32_t id)
{
    if (!s || id == 0)
        return false;
    const int n = s->LiczbaPojazdow();
    return std::find(s->IdPojazdow.begin(), s->IdPojazdow.begin() + n, id)
           != s->IdPojazdow.begin() + n;
}

// Writes right behind the used places, which keeps them in one run. Duplicates are not checked
// here: the callers ask CzyPojazdPrzydzielony first.
bool TSublicencjeEdycjaLogika::PrzydzielPojazd(TRekSublicencja *s, std::int32_t id)
{
    if (!s || id == 0)
        return false;
    const int n = s->LiczbaPojazdow();
    if (n >= TRekSublicencja::kMaksPojazdow)
        return false;
    s->IdPojazdow[std::size_t(n)] = id;
    return true;
}

bool TSublicencjeEdycjaLogika::OdbierzPojazd(TRekSublicencja *s, std::int32_t id)
{
    if (!s || id == 0)
        return false;
    const auto begin = s->IdPojazdow.begin();
    const auto end = begin + s->LiczbaPojazdow();
    // Packs the remaining ids to the front and the fill clears the tail: removing 5 from 5, 7, 5,
    // 9 gives 7, 9, 0, 0. Without the fill the old ids behind `kept` would still look assigned.
    const auto kept = std::remove(begin, end, id);
    if (kept == end)
        return false;
    std::fill(kept, end, 0);
    return true;
}

bool TSublicencjeEdycjaLogika::PrzelaczPojazd(int wiersz)
{
    TSublicencja *s = Biezaca();
    if (!s || wiersz < 0 || wiersz >= int(Pojazdy.size()))
        return false;
    const std::int32_t id = Pojazdy[std::size_t(wiersz)].Id;
    const bool changed = CzyPojazdPrzydzielony(&s->R, id) ? OdbierzPojazd(&s->R, id)
                                                          : PrzydzielPojazd(&s->R, id);
    // The flag is only ever added to, so an edit without effect, such as assigning to a full
    // record, does not cancel an earlier change.
    s->Zmieniona |= changed;
    return changed;
}

// Assigns in the order of Pojazdy, by name, and stops when the places run out; vehicles already
// assigned keep their places.
bool TSublicencjeEdycjaLogika::ZaznaczWszystko()
{
    TSublicencja *s = Biezaca();
    if (!s)
        return false;
    bool changed = false;
    for (const TPojazd &p : Pojazdy) {
        if (s->R.LiczbaPojazdow() >= TRekSublicencja::kMaksPojazdow)
            break;
        if (!CzyPojazdPrzydzielony(&s->R, p.Id))
            changed |= PrzydzielPojazd(&s->R, p.Id);
    }
    s->Zmieniona |= changed;
    return changed;
}

// Goes through the listed vehicles only, so an assigned id that is not in Pojazdy stays in the
// record.
bool TSublicencjeEdycjaLogika::OdznaczWszystko()
{
    TSublicencja *s = Biezaca();
    if (!s)
        return false;
    bool changed = false;
    for (const TPojazd &p : Pojazdy)
        changed |= OdbierzPojazd(&s->R, p.Id);
    s->Zmieniona |= changed;
    return changed;
}

bool TSublicencjeEdycjaLogika::UstawOpis(const QString &tekst)
{
    TSublicencja *s = Biezaca();
    if (!s)
        return false;
    // Cut before the comparison, so a text that differs only after its 40th character is no
    // change.
    const QString op = tekst.left(40);
    if (op == s->R.OP)
        return false;
    s->R.OP = op;
    s->Zmieniona = true;
    return true;
}

bool TSublicencjeEdycjaLogika::UstawPrawa(const std::array<std::int32_t, 4> &prawa)
{
    TSublicencja *s = Biezaca();
    if (!s)
        return false;
    const std::array<std::int32_t, 4> old{s->R.BFU1, s->R.BFU2, s->R.BFU3, s->R.BFU4};
    if (old == prawa)
        return false;
    s->R.BFU1 = prawa[0];
    s->R.BFU2 = prawa[1];
    s->R.BFU3 = prawa[2];
    s->R.BFU4 = prawa[3];
    s->Zmieniona = true;
    return true;
}

bool TSublicencjeEdycjaLogika::UstawKategorie(const QStringList &kategorie)
{
    TSublicencja *s = Biezaca();
    if (!s || s->R.K3 == kategorie)
        return false;
    s->R.K3 = kategorie;
    s->Zmieniona = true;
    return true;
}

// Joins the day of one value with the time of the other: 45000.75 and 0.5 give 45000.5. A negative
// date gives 0 whatever the time is.
TDateTime TSublicencjeEdycjaLogika::DataICzas(TDateTime data, TDateTime czas)
{
    if (data < 0)
        return 0;
    return std::floor(data) + (czas < 0 ? 0.0 : czas);
}

bool TSublicencjeEdycjaLogika::PrzejmijZmiany(TDateTime odData, TDateTime odCzas, TDateTime doData,
                                              TDateTime doCzas, const QString &maxDniWstecz)
{
    TSublicencja *s = Biezaca();
    if (!s)
        return false;
    bool changed = false;
    // Comparing the short texts ignores differences below a minute; the field then keeps its
    // stored value with its seconds.
    auto take = [&changed](TDateTime &field, TDateTime entered) {
        if (Robocze::DataCzasTekstKrotki(entered) != Robocze::DataCzasTekstKrotki(field)) {
            field = entered;
            changed = true;
        }
    };
    take(s->R.TOD, DataICzas(odData, odCzas));
    take(s->R.TDO, DataICzas(doData, doCzas));
    bool ok = false;
    std::int32_t mdw = maxDniWstecz.trimmed().toInt(&ok);
    if (!ok)
        mdw = 0;
    if (mdw != s->R.MDW) {
        s->R.MDW = mdw;
        changed = true;
    }
    s->Zmieniona |= changed;
    return changed;
}

// Uses the same conditions as LinieDoZapisu but does not try the encoding, so it can be true
// although every changed entry is then rejected there.
bool TSublicencjeEdycjaLogika::CosDoZapisu() const
{
    return std::any_of(Lista.begin(), Lista.end(),
                       [](const TSublicencja &s) { return s.Zmieniona && !s.ZaDuzoPojazdow; });
}

// Does not clear Zmieniona, so a second call gives the same entries again. It is not const because
// negative limits are set to 0 in the records themselves.
QList<QByteArray> TSublicencjeEdycjaLogika::LinieDoZapisu(QStringList *odrzucone)
{
    QList<QByteArray> out;
    for (TSublicencja &s : Lista) {
        if (!s.Zmieniona || s.ZaDuzoPojazdow)
            continue;
        if (s.R.TOD < 0)
            s.R.TOD = 0;
        if (s.R.TDO < 0)
            s.R.TDO = 0;
        QByteArray text;
        if (!KodDekodXML::KodujSublicencje(s.R, text)) {
            if (odrzucone)
                *odrzucone << s.R.NAZWA;
            continue;
        }
        for (QByteArray line : text.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            // Blank lines are dropped, but the indentation of the others is kept, as the trimmed
            // copy serves only the test.
            if (!line.trimmed().isEmpty())
                out << line;
        }
    }
    return out;
}

QStringList TSublicencjeEdycjaLogika::KategorieDostepne(const QStringList &zLogowania,
                                                        const QStringList &zObszarow)
{
    if (!zLogowania.isEmpty())
        return zLogowania;
    QStringList out;
    for (const QString &k : zObszarow)
        if (!k.isEmpty())
            out << k;
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    // std::unique drops only neighbouring duplicates and so depends on the sort above.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
