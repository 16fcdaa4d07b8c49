/*
 * Holds the notes in an owning list beside a sorted index over their four-part key. Lookups search
 * the index, adding or removing a note rebuilds it, and the file is written by walking it, which
 * gives the file its key order. Every time passes through CzasKlucza before it is stored or
 * compared, so exact comparison of times works. The constructor loads the file and the destructor
 * saves removals still pending. A failed read sets m_bladOdczytu, which blocks saving until a
 * later load succeeds.
 */
#include "reporting/common/CacheUwag.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <tuple>

TOCacheUwag *OCacheUwag = nullptr;

namespace {

constexpr char kFolder[] = "Uwagi";
constexpr char kPlik[] = "Uwagi/dane.txt";

// The key on its own, so a lookup need not build a whole TRekUwaga with text and colours.
struct Klucz
{
    std::int32_t rodzaj, id;
    TDateTime czas;
    std::int32_t podKlucz;
};

// std::tie compares field by field from the left: kind, item, time, sub-key. A note of kind 1,
// item 9 thus stands before one of kind 2, item 3. The overload for Klucz must keep the same
// order, as the search compares one with the other.
auto krotka(const TRekUwaga &u)
{
    return std::tie(u.Rodzaj, u.IdElementu, u.Czas, u.PodKlucz);
}
auto krotka(const Klucz &k)
{
    return std::tie(k.rodzaj, k.id, k.czas, k.podKlucz);
}
bool mniejsza(const TRekUwaga &a, const TRekUwaga &b)
{
    return krotka(a) < krotka(b);
}

// The sub-key and colours: a missing or unreadable number counts 0.
std::int32_t liczbaLub0(QByteArrayView text)
{
    return velmo::strToIntDef(text, 0);
}

} // namespace

TOCacheUwag::TOCacheUwag(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OCacheUwag"));
    if (!OCacheUwag)
        OCacheUwag = this;
    QDir().mkpath(velmo::programPath(QString::fromLatin1(kFolder)));
    if (!Wczytaj())
        TraceBledow(QStringLiteral("Nie udało się odczytać uwag (%1)").arg(SciezkaPliku()));
}

// Saving has to come before Wyczysc, since Zapisz writes what the index holds. Only UsunUwage sets
// m_zmienione; a successful save clears it.
TOCacheUwag::~TOCacheUwag()
{
    // removals are kept until the end of the run
    if (m_zmienione && !Zapisz())
        TraceBledow(QStringLiteral("Nie udało się zapisać uwag (%1)").arg(SciezkaPliku()));
    Wyczysc();
    if (OCacheUwag == this)
        OCacheUwag = nullptr;
}

QString TOCacheUwag::SciezkaPliku()
{
    return velmo::programPath(QString::fromLatin1(kPlik));
}

TDateTime TOCacheUwag::CzasKlucza(TDateTime czas)
{
    // A day has 86400 seconds, so 1.156e-5 is a little under one second (about 0.9988 s).
    if (czas < 1.156e-5 || czas > 999999)
        return czas;
    velmo::DateTimeParts p = velmo::decodeDateTime(czas);
    // Half a second is added to the whole value, not to the seconds field, so the carry reaches
    // minutes, hours and the date: 23:59:59.700 becomes 00:00:00.200 of the next day and, with
    // msec cleared, 00:00:00. 10:00:00.499 skips this step and stays at 10:00:00.
    if (p.msec >= 500)
        p = velmo::decodeDateTime(czas + 500.0 / 86400000.0); // on into the next second
    p.msec = 0;
    // composed as the file's reader composes it, so the two give the very same value
    TDateTime out = czas;
    velmo::tryEncodeDateTime(p, out);
    return out;
}

void TOCacheUwag::budujIndeks()
{
    m_uwagi.budujFunkcja(&mniejsza);
}

const TRekUwaga *TOCacheUwag::znajdz(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                                     std::int32_t podKlucz) const
{
    const Klucz k{rodzaj, id, CzasKlucza(czas), podKlucz};
    // The search needs two answers: whether the key stands before a note, and whether a note has
    // exactly the key. The order must be that of mniejsza, by which the index was built.
    return Robocze::IndeksSzukajFunkcja(
            m_uwagi.indeks(), k,
            [](const Klucz &key, const TRekUwaga &u) { return krotka(key) < krotka(u); },
            [](const TRekUwaga &u, const Klucz &key) { return krotka(u) == krotka(key); });
}

TOCacheUwag::Wynik TOCacheUwag::PobierzUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                                             std::int32_t podKlucz) const
{
    const TRekUwaga *u = znajdz(rodzaj, id, czas, podKlucz);
    if (!u)
        return {};
    return {u->Tekst, u->KolorNapisu, u->KolorTla};
}

bool TOCacheUwag::ZapiszUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                              std::int32_t podKlucz, const QString &tekst,
                              velmo::TColor kolorNapisu, velmo::TColor kolorTla)
{
    QString t = tekst;
    // ";" separates the fields in the file; one left in the text would end it early and shift the
    // colours and the sub-key.
    t.replace(u';', u' ');
    t.truncate(TRekUwaga::kDlugoscTekstu);
    // Only text and colours change here, never a key field, so the note keeps its place in the
    // index and no rebuild is needed.
    if (auto *u = const_cast<TRekUwaga *>(znajdz(rodzaj, id, czas, podKlucz))) {
        u->Tekst = t;
        u->KolorNapisu = kolorNapisu;
        u->KolorTla = kolorTla;
    } else {
        m_uwagi.utworz(TRekUwaga{rodzaj, id, CzasKlucza(czas), podKlucz, t, kolorNapisu, kolorTla});
        budujIndeks();
    }
    return Zapisz();
}

bool TOCacheUwag::UsunUwage(std::int32_t rodzaj, std::int32_t id, TDateTime czas,
                            std::int32_t podKlucz)
{
    const Klucz k{rodzaj, id, CzasKlucza(czas), podKlucz};
    // Walks the list and not the index, because usun takes a list position. The index is rebuilt
    // straight after, as it would otherwise still refer to the removed note.
    for (int i = 0; i < m_uwagi.liczba(); ++i) {
        if (krotka(*m_uwagi[i]) == krotka(k)) {
            m_uwagi.usun(i);
            budujIndeks();
            m_zmienione = true;
            return true;
        }
    }
    return false;
}

void TOCacheUwag::TekstyUwag(std::int32_t rodzaj, QStringList &lista) const
{
    lista.clear();
    for (const auto &u : m_uwagi.lista()) {
        if (u->Rodzaj == rodzaj)
            lista.append(u->Tekst);
    }
    // in the Polish alphabet without regard to case; texts that differ only in case still stand
    // in a fixed order, so equal texts always end up side by side and only they are dropped
    std::sort(lista.begin(), lista.end(),
              [](const QString &a, const QString &b) { return velmo::comparePolish(a, b) < 0; });
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
}

// For "3;17;2024-05-01;10:00:00;Postój;0;255;2" the separators found are at 1, 4, 15 and 24, so
// the text starts at 25; the text colour is 0, the background 255 and the sub-key 2. A line with
// fewer than four separators is refused before `uwaga` is touched.
bool TOCacheUwag::CzytajLinie(const QByteArray &line, TRekUwaga &uwaga)
{
    // the first four fields each end with ";"
    qsizetype at[4];
    qsizetype from = 0;
    for (qsizetype &p : at) {
        p = line.indexOf(';', from);
        if (p < 0)
            return false;
        from = p + 1;
    }
    const QByteArrayView v(line);
    uwaga = TRekUwaga();
    // An unreadable kind or item id gives -1 and the line is still accepted; an unreadable date or
    // time refuses it.
    uwaga.Rodzaj = velmo::strToIntDef(v.sliced(0, at[0]), -1);
    uwaga.IdElementu = velmo::strToIntDef(v.sliced(at[0] + 1, at[1] - at[0] - 1), -1);
    const std::optional<TDateTime> czas = Robocze::TekstyNaDataCzas(
            v.sliced(at[1] + 1, at[2] - at[1] - 1), v.sliced(at[2] + 1, at[3] - at[2] - 1));
    if (!czas)
        return false;
    uwaga.Czas = *czas;
    QByteArrayView rest = v.sliced(at[3] + 1);
    const qsizetype t = rest.indexOf(';');
    // No separator after the text: the rest of the line is the text, and the colours and sub-key
    // keep their 0.
    if (t < 0) {
        uwaga.Tekst = velmo::fromCp1250(rest.toByteArray()).left(TRekUwaga::kDlugoscTekstu);
        return true;
    }
    uwaga.Tekst = velmo::fromCp1250(rest.first(t).toByteArray()).left(TRekUwaga::kDlugoscTekstu);
    rest = rest.sliced(t + 1);
    // of what follows, a field ended by ";" is the text colour, a second one the background
    // colour, and what remains the sub-key
    if (const qsizetype c = rest.indexOf(';'); c >= 0) {
        uwaga.KolorNapisu = liczbaLub0(rest.first(c));
        rest = rest.sliced(c + 1);
        if (const qsizetype b = rest.indexOf(';'); b >= 0) {
            uwaga.KolorTla = liczbaLub0(rest.first(b));
            rest = rest.sliced(b + 1);
        }
    }
    uwaga.PodKlucz = liczbaLub0(rest);
    return true;
}

// The counterpart of CzytajLinie; a change to the order of fields has to be made in both.
QByteArray TOCacheUwag::LiniaUwagi(const TRekUwaga &u)
{
    QByteArray date, time;
    Robocze::DataICzasTekst(u.Czas, date, time);
    QByteArray line;
    velmo::appendInt(line, u.Rodzaj);
    line.append(';');
    velmo::appendInt(line, u.IdElementu);
    line.append(';');
    line.append(date);
    line.append(';');
    line.append(time);
    line.append(';');
    line.append(velmo::toCp1250(u.Tekst));
    line.append(';');
    velmo::appendInt(line, u.KolorNapisu);
    line.append(';');
    velmo::appendInt(line, u.KolorTla);
    line.append(';');
    // No ";" follows the last field, as the reader takes all that remains after the background
    // colour for the sub-key.
    velmo::appendInt(line, u.PodKlucz);
    return line;
}

bool TOCacheUwag::Wczytaj()
{
    Wyczysc();
    m_bladOdczytu = false;
    QFile f(SciezkaPliku());
    // A file that does not exist yet is no error: the base is empty and saving stays allowed.
    if (!f.exists()) {
        budujIndeks();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        budujIndeks();
        m_bladOdczytu = true;
        return false;
    }
    velmo::LineReader reader(f);
    QByteArray line;
    while (reader.readLine(line)) {
        TRekUwaga u;
        if (CzytajLinie(line, u)) {
            // the file's time is whole seconds already; through the key's form all the same
            u.Czas = CzasKlucza(u.Czas);
            m_uwagi.utworz(std::move(u));
        }
    }
    budujIndeks();
    // After an error part way, the notes read so far stay usable in memory, but they are not the
    // whole file, so saving is blocked.
    m_bladOdczytu = reader.hasError();
    return !m_bladOdczytu;
}

bool TOCacheUwag::Zapisz()
{
    if (m_bladOdczytu)
        return false;
    QByteArray text;
    const auto &idx = m_uwagi.indeks();
    // The index counts its elements from 1, so `liczba` itself is a valid position.
    for (int i = 1; i <= idx.liczba; ++i) {
        text.append(LiniaUwagi(*idx.elementy[static_cast<size_t>(i)]));
        text.append("\r\n");
    }
    QDir().mkpath(velmo::programPath(QString::fromLatin1(kFolder)));
    if (!velmo::writeRecordFile(SciezkaPliku(), text))
        return false;
    // Reached only once the file is written; after a failed save, pending removals stay marked for
    // the next attempt.
    m_zmienione = false;
    return true;
}

void TOCacheUwag::Wyczysc()
{
    m_uwagi.oproznij();
}
