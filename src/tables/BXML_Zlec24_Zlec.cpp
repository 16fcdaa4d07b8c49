/*
 * Holds the table of daily orders: it numbers them, turns each one into a tagged text block and
 * back, and matches the local copy with the server's. The sign of XID runs through all of it:
 * above zero the server knows the order, below zero it is local. A load sorts by number and then
 * repairs shared identifiers. A download first marks the orders it expects back, clears the mark
 * on those that match, and ends by renumbering absent ones and separating repeated numbers.
 * Deleting the copies of a cycle goes to the server before the local records are removed.
 */
#include "tables/BXML_Zlec24_Zlec.h"

#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "tables/NieobecneNaSerwerze.h"
#include "tables/UsuwaniePaczkami.h"

#include <QSet>

#include <unordered_map>

using namespace velmo;

namespace {

// Pads the number to five digits, so 7 in 2024 gives "00007/2024"; the padding makes byte order
// agree with numeric order.
QString numberText(std::int64_t n, int year)
{
    return QString::fromLatin1(intText(n, 5)) + QLatin1Char('/') + QString::number(year);
}

} // namespace

TOBXML_Zlec24_Zlec::TOBXML_Zlec24_Zlec(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Zlec24_Zlec", folder);
    // UnikalneNumery depends on this order, because it looks for repeated numbers only among
    // neighbours.
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_Zlec24_Zlec::InicjujRekord(TRekBXML_Zlec24_Zlec &r) const
{
    r = TRekBXML_Zlec24_Zlec{};
    // whole seconds, as the file keeps them: a new order reads back as it was written
    r.DATA = CzasZmiany();
    r.D_UTW = r.DATA;
    r.XMODDATA = r.DATA;
    r.XID = NowyIdLokalny();
    r.I_CLR = kKolorNowego;
}

std::unique_ptr<TRekBXML_Zlec24_Zlec> TOBXML_Zlec24_Zlec::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
    InicjujRekord(*r);
    return r;
}

// A point of a daily order starts with both times at 0, unlike the struct's own default of -1,
// which stands for "not set".
void TOBXML_Zlec24_Zlec::InicjujPunkt(TRekPunktTrasyZlec24 &p)
{
    p = TRekPunktTrasyZlec24{};
    p.D_PB = 0;
    p.D_PC = 0;
}

// Starts from one more than the count of other orders in the year, then steps up past names
// already in use. With 00002/2024 and 00003/2024 present, the count gives 3, which is taken, so
// the result is 00004/2024; the gap at 1 is not filled. DATA must be set before the call, since it
// decides the year.
void TOBXML_Zlec24_Zlec::NadajNumer(TRekBXML_Zlec24_Zlec &r) const
{
    const int year = Robocze::RokDaty(r.DATA);
    std::int64_t n = 1;
    QSet<QString> taken;
    for (const auto &o : Rekordy) {
        // The order may already be in the table; its own entry must neither raise the count nor
        // block its present number.
        if (o.get() == &r)
            continue;
        if (Robocze::RokDaty(o->DATA) == year)
            ++n;
        taken.insert(o->NAZWA);
    }
    QString candidate = numberText(n, year);
    while (taken.contains(candidate))
        candidate = numberText(++n, year);
    r.NAZWA = candidate.left(kNazwaNaglowka);
}

bool TOBXML_Zlec24_Zlec::NaprawPowtorzoneXID()
{
    // Positions are grouped by XID before anything changes, so the groups reflect the identifiers
    // as they were loaded.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> positions;
    // Starting at 0 keeps every new identifier negative even when the table has no local orders
    // yet.
    std::int32_t least = 0;
    for (std::size_t i = 0; i < Rekordy.size(); ++i) {
        positions[Rekordy[i]->XID].push_back(i);
        least = std::min(least, Rekordy[i]->XID);
    }
    // NowyIdLokalny computed afresh for each renumbered order: one below the least so far
    auto renumber = [&](TRekBXML_Zlec24_Zlec &r) {
        r.XID = --least;
        r.XDATA = 0;
    };
    bool any = false;
    for (std::size_t i = 0; i < Rekordy.size(); ++i) {
        const auto f = positions.find(Rekordy[i]->XID);
        if (f == positions.end() || f->second.size() < 2 || f->second.front() != i)
            continue;
        // The group is taken out of the map before its members change. Their new identifiers lie
        // below all the old ones, so the outer loop finds no entry when it reaches them later.
        // With XIDs 5, -2, 5 the third order becomes -3 and then the first -4.
        const std::vector<std::size_t> same = std::move(f->second);
        positions.erase(f);
        for (std::size_t k = 1; k < same.size(); ++k)
            renumber(*Rekordy[same[k]]);
        renumber(*Rekordy[i]);
        any = true;
    }
    // XID is the key given by indexKey, so an index built on the old values must not go on
    // counting as sorted.
    if (any)
        Indeks.posortowany = false;
    return any;
}

// A plain scan that does not rely on the index being sorted; gives the first match, or -1.
int TOBXML_Zlec24_Zlec::IndeksWgXID(std::int32_t xid) const
{
    for (std::size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->XID == xid)
            return int(i);
    return -1;
}

std::int32_t TOBXML_Zlec24_Zlec::NowyNumerCyklu() const
{
    return najwiekszy([](const TRekBXML_Zlec24_Zlec &r) { return r.I_GCK; }) + 1;
}

bool TOBXML_Zlec24_Zlec::CzySaKopieCykliczne(std::int32_t grupa, std::int32_t numer) const
{
    // Group 0 means "no cycle", so orders outside any cycle must not be matched as if they formed
    // one.
    if (grupa == 0)
        return false;
    for (const auto &r : Rekordy)
        if (r->I_GCK == grupa && r->I_GNC > numer)
            return true;
    return false;
}

void TOBXML_Zlec24_Zlec::UsunKopieCykliczne(std::int32_t grupa, std::int32_t numer)
{
    if (grupa == 0)
        return;
    // These pointers refer to records the table owns, so the server request has to come before
    // UsunJesli destroys them. Copies with a local identifier are left out of the request and only
    // removed here.
    std::vector<TRekBXML_Zlec24_Zlec *> onServer;
    for (const auto &r : Rekordy)
        if (r->I_GCK == grupa && r->I_GNC > numer && r->XID > 0)
            onServer.push_back(r.get());
    // a copy the server kept comes back as a local order at the next import of its day
    UsunNaSerwerzePaczkami(onServer);
    UsunJesli([&](const TRekBXML_Zlec24_Zlec &r) { return r.I_GCK == grupa && r.I_GNC > numer; });
}

void TOBXML_Zlec24_Zlec::KopiujRekord(TRekBXML_Zlec24_Zlec &target,
                                      const TRekBXML_Zlec24_Zlec &source)
{
    // the lists are values: the target's entries are replaced by copies of the source's
    target = source;
}

bool TOBXML_Zlec24_Zlec::UnikalneNumery()
{
    Sortuj();
    bool any = false;
    QByteArray last;
    bool haveLast = false;
    int repeats = 0;
    for (auto &r : Rekordy) {
        // Compared in the same shortened byte form that Porownaj sorts by, so equal names are
        // certain to be adjacent.
        const QByteArray name = bajtyPola(r->NAZWA, kNazwaNaglowka);
        if (haveLast && name == last) {
            ++repeats;
            r->NAZWA = QString(r->NAZWA + QLatin1Char('/') + QString::number(repeats))
                               .left(kNazwaNaglowka);
            any = true;
            continue;
        }
        // Not updated on a repeat, so each further copy is still compared with the unsuffixed
        // name: three orders 00004/2024 become 00004/2024, 00004/2024/1 and 00004/2024/2.
        last = name;
        haveLast = true;
        repeats = 0;
    }
    if (any)
        Indeks.posortowany = false;
    return any;
}

std::optional<QString> TOBXML_Zlec24_Zlec::BladDlugosci(const TRekBXML_Zlec24_Zlec &r)
{
    return Zlec24Listy::BladDlugosci(QStringLiteral("Zlecenie \"%1\"").arg(r.NAZWA),
                                     QStringLiteral("punktów trasy"), r.Punkty.size(),
                                     r.Sublicencje.size());
}

void TOBXML_Zlec24_Zlec::zapiszRekord(const TRekBXML_Zlec24_Zlec &r, TekstRekordu &out,
                                      CelTekstu) const
{
    // a third digit would read back as another position: such an order is not written at all
    if (const auto error = BladDlugosci(r)) {
        // Reported before the opening tag goes out, so a refused order leaves no half-written
        // block.
        out.niepowodzenie(*error);
        return;
    }
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_NTR", r.S_NTR, kTekst);
    out.tekst("S_NKR", r.S_NKR, kTekst);
    out.tekst("S_TEL", r.S_TEL, kKrotki);
    out.tekst("S_NCP", r.S_NCP, kKrotki);
    out.tekst("S_OPS", r.S_OPS, kTekst);
    out.liczba("I_GCK", r.I_GCK);
    out.liczba("I_GNC", r.I_GNC);
    out.liczba("I_CLR", r.I_CLR);
    out.data("D_UTW", r.D_UTW);
    Zlec24Listy::Zapisz(r.Punkty, r.Sublicencje, out);
    for (qsizetype p = 0; p < r.Ladunek.size(); ++p)
        out.tekst(QByteArray("S_LD" + intText(p, 2)), r.Ladunek[p], kBezLimitu);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_Zlec24_Zlec> TOBXML_Zlec24_Zlec::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
    bool haveCreation = false;
    Zlec24Listy::TCzytnik listy;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The empty branch is intended: the call in the condition has already stored the header
        // field. The point reader further down works the same way.
        if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag == "S_NTR") {
            r->S_NTR = tekstPola(value, kTekst);
        } else if (tag == "S_NKR") {
            r->S_NKR = tekstPola(value, kTekst);
        } else if (tag == "S_TEL") {
            r->S_TEL = tekstPola(value, kKrotki);
        } else if (tag == "S_NCP") {
            r->S_NCP = tekstPola(value, kKrotki);
        } else if (tag == "S_OPS") {
            r->S_OPS = tekstPola(value, kTekst);
        } else if (tag == "GRP") {
            r->GRP = liczbaPola(value);
        } else if (tag == "I_GCK") {
            r->I_GCK = liczbaPola(value);
        } else if (tag == "I_GNC") {
            r->I_GNC = liczbaPola(value);
        } else if (tag == "I_CLR") {
            r->I_CLR = liczbaPola(value);
        } else if (tag == "D_UTW") {
            r->D_UTW = dataPola(value);
            haveCreation = true;
        } else if (listy.Czytaj(tag, value, r->Punkty, r->Sublicencje)) {
        } else if (tag.size() > 4 && tag.startsWith("S_LD")) {
            // load lines have no two-digit limit: any readable index, in the order of the lines
            const auto n = parseInt32(tag.sliced(4));
            // The index is only checked, not used as a position: S_LD07 followed by S_LD02 gives
            // two entries in that order, with no gaps filled.
            if (!n || *n < 0)
                continue;
            r->Ladunek.append(tekstPola(value, kBezLimitu));
        }
    }
    // The reader closes a point when the next position begins, so without this call the last point
    // would be lost.
    listy.Zakoncz(r->Punkty);
    // Decided after the loop because DATA may stand anywhere in the block.
    if (!haveCreation)
        r->D_UTW = r->DATA;
    return r;
}

void TOBXML_Zlec24_Zlec::poWczytaniu()
{
    // Sorting first means repeated identifiers are replaced in order of name, not in the order of
    // the file.
    Sortuj();
    NaprawPowtorzoneXID();
}

void TOBXML_Zlec24_Zlec::przejmij(TRekBXML_Zlec24_Zlec &local, TRekBXML_Zlec24_Zlec &&server)
{
    KopiujRekord(local, server);
}

int TOBXML_Zlec24_Zlec::WyslijNaSerwer(const std::vector<TRekBXML_Zlec24_Zlec *> *lista)
{
    return eksportuj(lista, Eksport{});
}

int TOBXML_Zlec24_Zlec::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // an order of the window that had a server id and does not come back stays as a local one,
    // exported again as new
    const QByteArray filter = sn.toLatin1();
    for (auto &r : Rekordy) {
        // Only orders the server should return are marked. Both date limits are inclusive, a limit
        // of 0 or less is open, and an empty filter takes every vehicle; local orders are left
        // unmarked.
        const bool inScope = r->XID > 0
                             && (filter.isEmpty() || filter.contains(QByteArray::number(r->SN)))
                             && (od <= 0 || r->DATA >= od) && (do_ <= 0 || r->DATA <= do_);
        r->BrakNaSerwerze = inScope ? 1 : 0;
    }
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.modDataTeraz = true;
    o.dopasowany = [](TRekBXML_Zlec24_Zlec &r) {
        r.BrakNaSerwerze = 0;
    };
    o.poPrzejsciu = [this] {
        // Both steps run into variables first, because a direct || would skip UnikalneNumery
        // whenever something had been renumbered.
        const bool renumbered = przenumerujNieobecne(*this);
        const bool renamed = UnikalneNumery();
        return renumbered || renamed;
    };
    const int status = importuj(sn, od > 0 ? od : 0, do_ > 0 ? do_ : 0, o);
    // A failed download proves nothing about which orders are absent, so no mark may survive it.
    if (status != 200)
        for (auto &r : Rekordy)
            r->BrakNaSerwerze = 0;
    return status;
}

int TOBXML_Zlec24_Zlec::UsunNaSerwerze(const std::vector<TRekBXML_Zlec24_Zlec *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_Zlec24_Zlec::UsunNaSerwerzePaczkami(const std::vector<TRekBXML_Zlec24_Zlec *> &lista)
{
    try {
        // An exception ends the run with a result of 0, even if earlier batches went through.
        // UsunKopieCykliczne ignores the result and removes its local copies either way.
        return usunPaczkami(
                lista, kPaczkaUsuwania, 100,
                [this](const std::vector<TRekBXML_Zlec24_Zlec *> &b) { return UsunNaSerwerze(b); });
    } catch (...) {
        return 0;
    }
}
