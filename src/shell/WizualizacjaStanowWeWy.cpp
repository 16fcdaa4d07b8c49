/*
 * Keeps signal definitions per vehicle and turns a word of input bits into a sorted text.
 * DefinicjeSygnalow looks in its own list first and fills a new entry from the shared signal
 * table. If the table lacks the vehicle, it orders the definitions and hands out the unfilled
 * entry meanwhile. Later calls retry after a waiting time or once the table's generation changes,
 * until the entry is filled or the tries run out.
 */
#include "shell/WizualizacjaStanowWeWy.h"

#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "server/OdswiezanieBiezacych.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <QStringList>

TOWizualizacjaStanowWeWy *OWizualizacjaStanowWeWy = nullptr;

namespace {

// Bits 1 to 4 of the word go to Bity[0] to Bity[3]; the whole word is kept too, since bit5 reads
// it later. For 34 (binary 100010) Bity is 1, 0, 0, 0 and bit 5 is set.
TStanDefinicji stan(std::int32_t pokazany, std::int32_t slowo, const QString &nazwa,
                    std::int32_t ikona)
{
    TStanDefinicji s;
    s.Pokazany = pokazany == 1;
    for (int b = 1; b <= 4; ++b)
        s.Bity[std::size_t(b - 1)] = static_cast<std::uint8_t>((slowo >> b) & 1);
    s.Slowo = slowo;
    s.Nazwa = nazwa.left(20);
    s.Ikona = ikona;
    return s;
}

bool bit5(std::int32_t slowo)
{
    return ((slowo >> 5) & 1) != 0;
}

} // namespace

TOWizualizacjaStanowWeWy::TOWizualizacjaStanowWeWy(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OWizualizacjaStanowWeWy"));
    // Only the first object registers itself, and the destructor clears the pointer only if it is
    // its own.
    if (!OWizualizacjaStanowWeWy)
        OWizualizacjaStanowWeWy = this;
}

TOWizualizacjaStanowWeWy::~TOWizualizacjaStanowWeWy()
{
    if (OWizualizacjaStanowWeWy == this)
        OWizualizacjaStanowWeWy = nullptr;
}

// Neither state has bit 5 set (the words are 2 and 0), so OpisStanuWejsc adds no text for this
// entry.
TWpisDefinicji TOWizualizacjaStanowWeWy::WpisStacyjki()
{
    TWpisDefinicji w;
    w.Rodzaj = 1;
    w.Numer = 1;
    w.Stan1 = stan(1, 2, kStacyjka, 36);
    w.Stan0 = stan(1, 0, QString(), 0);
    return w;
}

// A handler in m_zlecenie takes the order instead of the contact thread; the counter rises even
// when neither is there.
void TOWizualizacjaStanowWeWy::zlec(std::int32_t sn)
{
    ++m_zlecenia;
    if (m_zlecenie)
        m_zlecenie(sn);
    else if (OKontaktXML)
        OKontaktXML->ZlecWatkowiKontaktu(TRekZadanieKontaktu::kDefinicje, sn);
}

bool TOWizualizacjaStanowWeWy::wypelnij(TDefinicjeSygnalow &d)
{
    // Noted even when the vehicle is not found, so the next call can tell a changed table from the
    // same one.
    d.Generacja = TOBXML_SygnalyPoj::Generacja();
    // The local copy of the pointer keeps the table alive for the whole loop.
    const std::shared_ptr<TOBXML_SygnalyPoj> table = glowny::TabelaSygnalowPoj;
    const int first = table ? table->IndeksPojazdu(d.Klucz) : -1;
    if (first < 0)
        return false;
    d.OczekujeOd = 0;
    d.Wpisy[0] = WpisStacyjki();
    int nastepny = 1;
    // Relies on a vehicle's rows standing together, beginning at the found index.
    for (int i = first; i < table->LiczbaRekordow() && table->Rekord(i)->SN == d.Klucz; ++i) {
        const TRekSygnalyPoj &r = *table->Rekord(i);
        if (r.RJ == 10) {
            if (r.IDN < 1 || r.IDN > 4)
                continue;
            TWejscieAnalogowe &a = d.Analogi[std::size_t(r.IDN - 1)];
            for (TZakresAnalogowy &z : a.Zakresy) {
                // -1 marks a free range. Each analogue row takes the first free one, and a row
                // that finds none is dropped.
                if (z.Dolna != -1)
                    continue;
                // A0 packs three bytes: 0x02C819 gives a lower limit of 25 * 4 = 100, an upper
                // limit of 200 * 4 = 800 and the marker 2.
                z.Dolna = (r.A0 & 0xFF) * 4;
                z.Gorna = ((r.A0 >> 8) & 0xFF) * 4;
                z.Uzyty = 1;
                z.Bit1 = static_cast<std::uint8_t>((r.A1 >> 1) & 1);
                z.A1 = r.A1;
                z.Nazwa = r.N1.left(20);
                z.Ikona = r.I1;
                a.Znacznik = static_cast<std::uint8_t>((r.A0 >> 16) & 0xFF);
                break;
            }
            continue;
        }
        // the table's own ignition line is the built-in first entry already
        if (r.RJ == 1 && r.IDN == 16 && r.N1 == kStacyjka)
            continue;
        // Skips the row but goes on, because analogue rows may still follow.
        if (nastepny >= TDefinicjeSygnalow::kWpisy)
            continue;
        TWpisDefinicji &w = d.Wpisy[std::size_t(nastepny++)];
        w.Rodzaj = static_cast<std::uint8_t>(r.RJ);
        w.Numer = static_cast<std::uint8_t>(r.IDN);
        w.Stan1 = stan(r.O1, r.A1, r.N1, r.I1);
        w.Stan0 = stan(r.O0, r.A0, r.N0, r.I0);
        w.Sygnal = stan(r.OS, r.AS, r.NS, r.IS);
    }
    return true;
}

void TOWizualizacjaStanowWeWy::brakWTabeli(TDefinicjeSygnalow &d)
{
    d.OczekujeOd = teraz();
    ++d.Proby;
    // The first miss was already counted in DefinicjeSygnalow. With a limit of 3 there would be
    // two orders, and the third miss ends the waiting without another.
    if (d.Proby >= kMaksProby) {
        d.OczekujeOd = 0; // given up for good
        return;
    }
    zlec(d.Klucz);
}

const TDefinicjeSygnalow *TOWizualizacjaStanowWeWy::DefinicjeSygnalow(std::int32_t klucz)
{
    TDefinicjeSygnalow *d = Robocze::IndeksSzukaj(m_lista.indeks(), klucz);
    if (!d) {
        auto nowe = std::make_unique<TDefinicjeSygnalow>();
        nowe->Klucz = klucz;
        nowe->OczekujeOd = teraz();
        d = m_lista.dodaj(std::move(nowe));
        m_lista.buduj();
        if (!wypelnij(*d)) {
            d->OczekujeOd = teraz();
            ++d->Proby;
            zlec(klucz);
        }
        return d;
    }
    // Zero means filled or given up; either way the entry is returned as it stands and the table
    // is not read again.
    if (d->OczekujeOd <= 0)
        return d;
    const bool zmiana = TOBXML_SygnalyPoj::Generacja() != d->Generacja;
    // A new generation of the table is tried at once, without waiting out the interval.
    if (Robocze::RoznicaMinut(teraz() - d->OczekujeOd) <= kPonowienieMin && !zmiana)
        return d;
    if (!wypelnij(*d))
        brakWTabeli(*d);
    return d;
}

QString TOWizualizacjaStanowWeWy::OpisStanuWejsc(std::int32_t klucz, std::uint16_t slowo)
{
    const TDefinicjeSygnalow *d = DefinicjeSygnalow(klucz);
    if (!d)
        return QString();
    QStringList teksty;
    for (int i = 1; i <= 16; ++i) {
        const TWpisDefinicji *w = nullptr;
        for (const TWpisDefinicji &e : d->Wpisy)
            if (e.Rodzaj == 1 && e.Numer == i) {
                w = &e;
                break;
            }
        if (!w)
            continue;
        QString tekst;
        // Input i is bit i - 1: the word 5 means inputs 1 and 3 are on. An input that is off can
        // give a text too, from Stan0.
        if ((slowo >> (i - 1)) & 1u) {
            if (bit5(w->Stan1.Slowo))
                tekst = w->Stan1.Nazwa;
        } else if (bit5(w->Stan0.Slowo)) {
            tekst = w->Stan0.Nazwa;
        }
        if (tekst.isEmpty())
            continue;
        // before the first greater text: equal texts keep their order
        qsizetype at = 0;
        while (at < teksty.size() && velmo::comparePolish(teksty[at], tekst) <= 0)
            ++at;
        teksty.insert(at, tekst);
    }
    return teksty.join(kSeparator);
}
