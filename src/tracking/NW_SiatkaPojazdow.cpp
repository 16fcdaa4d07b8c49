/*
 * Supplies the vehicle grid with its columns and cell contents, reading the records and row states
 * from a data source it does not fill itself. The constructor completes the set of services with
 * defaults, and a view then asks for cells through displayText or rawValue. Texts are built anew
 * at each call from the record's last event, its optional data block and the services. Reading a
 * note or distance cell can also refresh values kept in the record. After the set of vehicles
 * changes, ZmienionyZbior has to be called so that views count the rows again.
 */
#include "tracking/NW_SiatkaPojazdow.h"

#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "tables/BXML_Komponenty.h"
#include "tables/TabeleWspolne.h"

#include <algorithm>

namespace velmo::sledzenie {

using velmo::grid::ColumnSpec;

// Fills in the services that the cells call without a test: the clock, notes, distances and
// components. The other services may stay unset, and displayText checks those before use.
TNWModelPojazdow::TNWModelPojazdow(const TVehicleDataSource &zrodlo, TUslugi uslugi,
                                   QObject *parent)
    : ReportTableModel(Kolumny(), parent)
    , m_zrodlo(zrodlo)
    , m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    if (!m_uslugi.notatka)
        m_uslugi.notatka = NotatkaZTabeli;
    // a reading given by the caller is its own (tests, shots); the program's asks the server
    if (!m_uslugi.dystanseGotowe && m_uslugi.trzyWartosci)
        m_uslugi.dystanseGotowe = [] { return true; };
    // This default must come after the test above, which recognises the caller's own reading by
    // trzyWartosci being set.
    if (!m_uslugi.trzyWartosci)
        m_uslugi.trzyWartosci = TrzyWartosciZCache;
    if (!m_uslugi.dystanseGotowe)
        m_uslugi.dystanseGotowe = [] { return TOdczytDystansow::instancja().Gotowe(); };
    if (!m_uslugi.komponenty)
        m_uslugi.komponenty = [](const std::function<std::int64_t(int)> &dana, std::int32_t rodzaj) {
            QStringList nazwy;
            // The local copy of the pointer keeps the table alive during the search, even if the
            // global one is replaced. Without a table the list of names is empty.
            if (const std::shared_ptr<TOBXML_Komponenty> t = glowny::TabelaKomponentow) {
                std::vector<TRekKomponenty *> lista;
                t->PodlaczoneKomponenty(dana, rodzaj, lista);
                for (const TRekKomponenty *k : lista)
                    nazwy << k->NAZWA;
            }
            return nazwy;
        };
}

// Called while the base class is being constructed, before the model's own members exist, so it
// must not depend on them.
std::vector<ColumnSpec> TNWModelPojazdow::Kolumny()
{
    struct K
    {
        const char *nazwa;
        int id, szer;
        bool widoczna;
    };
    // Name, column id, width hint and whether the column is shown at first. The names are UTF-8
    // literals, which is why they go through fromUtf8 below.
    const K tabela[] = {
        {"Stan", KOL_STAN, 10, true},           {"Pojazd", KOL_POJAZD, 200, true},
        {"Parametry", KOL_PARAMETRY, 200, true}, {"Dane", KOL_DANE, 60, true},
        {"Dystanse", KOL_DUSTANSE_MIESIECZNE, 100, true}, {"Notatki", KOL_NOTATKI, 160, false},
        {"Kierowca", KOL_KIEROWCA, 180, false},  {"Kierowca 2", KOL_KIEROWCA2, 180, false},
        {"Komunikacja", KOL_KOMUNIKACJA, 160, false}, {"Naczepa", KOL_NACZEPA, 100, false},
        {"Komponent", KOL_KOMPONENT, 120, false}, {"Paliwo", KOL_PALIWO, 60, false},
        {"Obroty", KOL_OBROTY, 60, false},       {"Temperatura", KOL_TEMPERATURA, 60, false},
        {"GPS", KOL_GPS, 60, false},             {"Napięcie", KOL_NAPIECIE, 60, false},
        {"Obszary", KOL_OBSZARY, 60, false},     {"Korytarze", KOL_KORYTARZE, 60, false},
        {"Rejestracja", KOL_REJESTRACJA, 80, false}, {"Czas jazdy", KOL_CZAS_JAZDY, 90, false},
        {"Czas postoju", KOL_CZAS_POSTOJU, 90, false},
        {"Nacisk na osie", KOL_NACISK_NA_OSIE, 60, false}, {"AdBlue", KOL_ADBLUE, 60, false},
        {"Temp. silnika", KOL_TEMP_SILNIKA, 60, false},
    };
    std::vector<ColumnSpec> r;
    for (const K &k : tabela) {
        ColumnSpec c;
        c.id = k.id;
        c.caption = QString::fromUtf8(k.nazwa);
        c.widthHint = k.szer;
        c.visibleByDefault = k.widoczna;
        c.alignment = k.id == KOL_STAN ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
        c.fixed = k.id == KOL_POJAZD;
        r.push_back(c);
    }
    return r;
}

// A column not listed here gives false, so a new one has to be added to count as filtered.
bool TNWModelPojazdow::Filtrowana(int id)
{
    switch (id) {
    case KOL_STAN: case KOL_POJAZD: case KOL_PARAMETRY: case KOL_NOTATKI: case KOL_KIEROWCA:
    case KOL_KIEROWCA2: case KOL_KOMUNIKACJA: case KOL_NACZEPA: case KOL_KOMPONENT:
        return true;
    default:
        return false;
    }
}

// The table is flat: rows exist only under the invalid root index, and a cell has no children.
int TNWModelPojazdow::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zrodlo.Liczba();
}

// The rows live in the source, so there is nothing to change between the two calls. The reset
// makes views drop their indexes and read the row count again.
void TNWModelPojazdow::ZmienionyZbior()
{
    beginResetModel();
    endResetModel();
}

// Kinds 1 and 4 count as the same state here, in KolorStanu and in OpisStanu; a new kind has to be
// added to all three. An unknown kind gives empty text.
QString TNWModelPojazdow::LiteraStanu(std::uint8_t rodzaj)
{
    switch (rodzaj) {
    case 1: case 4: return QStringLiteral("A");
    case 2: return QStringLiteral("C");
    case 3: return QStringLiteral("S");
    default: return {};
    }
}

// An unknown kind gives -1, which is outside the RGB colours and so stands for no colour.
TColor TNWModelPojazdow::KolorStanu(std::uint8_t rodzaj)
{
    switch (rodzaj) {
    case 1: case 4: return velmo::kolorRGB(195, 228, 156);
    case 2: return velmo::kolorRGB(149, 216, 241);
    case 3: return velmo::kolorRGB(0, 31, 95);
    default: return -1;
    }
}

QString TNWModelPojazdow::OpisStanu(std::uint8_t rodzaj)
{
    switch (rodzaj) {
    case 1: case 4: return QStringLiteral("Aktywność");
    case 2: return QStringLiteral("Czuwanie");
    case 3: return QStringLiteral("SMS");
    default: return {};
    }
}

// Gives the age of the state as a number of days, so that values compare by length and not as
// text. Columns without a case of their own use the displayed text, with the refreshing that
// displayText does.
QVariant TNWModelPojazdow::rawValue(int row, int columnId) const
{
    if (row < 0 || row >= m_zrodlo.Liczba())
        return {};
    const TRekPodgladuPojazdu &p = m_zrodlo.Rekord(row);
    switch (columnId) {
    case KOL_DANE: return m_uslugi.teraz() - p.CzasStanu;
    case KOL_POJAZD: return fromCp1250(p.Nazwa);
    default: return displayText(row, columnId);
    }
}

namespace {
QString temperatura(int v)
{
    return QString::number(v) + QStringLiteral("stC");
}
} // namespace

// Builds the text of one cell. A row outside the source gives empty text, which covers a view
// asking with an old index.
QString TNWModelPojazdow::displayText(int row, int columnId) const
{
    if (row < 0 || row >= m_zrodlo.Liczba())
        return {};
    // The reference is not const although the method is, because the note and distance refreshes
    // write into the record.
    TRekPodgladuPojazdu &p = m_zrodlo.Rekord(row);
    const TStanWiersza &st = m_zrodlo.StanWiersza(row);
    const TRekZdarzenieStare &s = p.Stan;
    const bool blok = s.BlokDanych.has_value();
    const auto obszar = blok ? PomoceEV::ObszarDanych(*s.BlokDanych)
                             : std::span<const std::uint8_t>();
    // Without a block each item reads as 0, so cells that must tell a missing item from a zero use
    // jest as well.
    const auto dana = [&](int id) -> std::int64_t {
        return blok ? PomoceEV::DanaZBloku(obszar, id) : 0;
    };
    const auto jest = [&](int id) { return blok && PomoceEV::ZnajdzDanaWBloku(obszar, id) > 0; };
    switch (columnId) {
    case KOL_STAN: return LiteraStanu(s.Stan2());
    case KOL_POJAZD: return fromCp1250(p.Nazwa);
    case KOL_DANE: return fromCp1250(Robocze::CzasTrwaniaTekst(m_uslugi.teraz() - p.CzasStanu));
    case KOL_NOTATKI:
        // The refresh has to run before the note is returned, since it works on this same record.
        OdswiezNotatke(p, m_uslugi.teraz(), m_uslugi.notatka);
        return p.Notatka;
    case KOL_KOMUNIKACJA:
        // Searches from the end of the list and takes the first message whose WK is not 13. With
        // WK values 5, 7, 13 the cell shows the second message.
        for (auto it = p.Komunikaty.rbegin(); it != p.Komunikaty.rend(); ++it)
            if (it->Komunikat.WK != 13)
                return fromCp1250(Robocze::DataCzasTekst(it->Komunikat.CZ)) + QStringLiteral(": ")
                       + fromCp1250(it->Komunikat.TR);
        return {};
    case KOL_PALIWO: {
        // A negative value, also the -1 used without a service, falls back to the event's own
        // reading. A zero from the service is kept and gives an empty cell.
        double l = m_uslugi.paliwo ? m_uslugi.paliwo(p) : -1;
        if (l < 0)
            l = s.Paliwo1();
        return l > 0 ? QString::number(l, 'f', 1) + u'L' : QString();
    }
    case KOL_OBROTY:
        // Revolutions are shown only when the lowest input bit is set and the value is above zero.
        return (s.Wejscia() & 1) && s.OBR() > 0 ? QString::number(s.OBR()) : QString();
    case KOL_TEMPERATURA: {
        QStringList linie;
        if (!blok) {
            // Without a data block the two temperatures come from fixed places in the event, and a
            // raw 255 adds no line.
            for (std::size_t off : {TRekZdarzenieStare::kOffsetT1, TRekZdarzenieStare::kOffsetT2}) {
                const int raw = s.czytaj<std::int32_t>(off);
                if (raw != 255)
                    linie << temperatura(Robocze::TemperaturaZeZnakiem(raw, p.SN));
            }
            return linie.join(u'\n');
        }
        // The order matters: position i here matches name i in Termometry.
        const int dane[6] = {9, 10, 11, 12, 54, 55};
        for (int i = 0; i < 6; ++i) {
            // Missing items are skipped but the numbering keeps its place: with only items 9 and
            // 12 and no names, the lines are "Temp 1" and "Temp 4".
            if (!jest(dane[i]))
                continue;
            const QString nazwa = st.Termometry[std::size_t(i)].isEmpty()
                                      ? QStringLiteral("Temp %1").arg(i + 1)
                                      : st.Termometry[std::size_t(i)];
            linie << nazwa + QStringLiteral(": ")
                         + temperatura(PomoceEV::WartoscZeZnakiem(int(dana(dane[i])), p.SN));
        }
        return linie.join(u'\n');
    }
    case KOL_NAPIECIE: {
        const double g = Robocze::NapiecieZBajtu(s.NapiecieVM(), s.WersjaUrz(), false, true);
        const double r = Robocze::NapiecieZBajtu(s.NapiecieVR(), s.WersjaUrz(), true, true);
        // Three significant digits, not three decimals: 24.56 is shown as "24.6V".
        return QString::number(g, 'g', 3) + QStringLiteral("V ") + QString::number(r, 'g', 3)
               + u'V';
    }
    case KOL_OBSZARY: return p.Obszary;
    case KOL_KORYTARZE: return p.Korytarze;
    case KOL_REJESTRACJA: return fromCp1250(p.Rejestracja);
    case KOL_NACISK_NA_OSIE: return {}; // not offered in this edition
    case KOL_KIEROWCA:
    case KOL_KIEROWCA2: {
        // The first driver is read from channel 1 of the last event, the second from the record.
        const std::int32_t k = columnId == KOL_KIEROWCA
                                   ? std::int32_t(PomoceEV::WartoscKanalu(s, 1))
                                   : p.Kierowca2;
        return k > 0 && m_uslugi.nazwaKierowcy ? m_uslugi.nazwaKierowcy(p.Id, k) : QString();
    }
    case KOL_GPS: return QString::number(s.czytaj<std::uint8_t>(TRekZdarzenieStare::kOffsetLST));
    case KOL_DUSTANSE_MIESIECZNE: {
        // The three bases are refreshed first, because the lines below subtract them from the
        // event's counter.
        OdswiezBazyDystansu(p, m_uslugi.teraz(), m_uslugi.dystanseGotowe, m_uslugi.trzyWartosci);
        static const char *const litery[3] = {"M", "T", "D"};
        QStringList linie;
        for (int i = 0; i < 3; ++i) {
            const std::int32_t baza = p.BazyDystansu[std::size_t(i)];
            const std::int32_t d = s.LL() - baza;
            // With a counter of 120500 and bases 118000, 120500 and 0, only "M: 2500km" appears:
            // the second difference is zero and the third base is not set.
            if (baza > 0 && d > 0)
                linie << QStringLiteral("%1: %2km").arg(QLatin1String(litery[i])).arg(d);
        }
        return linie.join(u'\n');
    }
    case KOL_PARAMETRY: {
        nw::TCzasyParametrow czasy;
        czasy.Teraz = m_uslugi.teraz();
        // The motion times are asked for only when the vehicle's fields include 9 or 10, so other
        // rows are spared the call.
        if (m_uslugi.czasyRuchu && std::ranges::any_of(p.PolaInfo, [](std::uint8_t k) {
                return k == 9 || k == 10;
            }))
            czasy.RuchDoby = m_uslugi.czasyRuchu(p.Id, false);
        if (m_uslugi.poprawnaPozycja && m_uslugi.czasPoprPoz && m_uslugi.czasPoprPoz())
            czasy.PoprawnaPozycja = m_uslugi.poprawnaPozycja(p.Id);
        // Without a licznik service the setting counts as on.
        return nw::TekstParametrow(p, !m_uslugi.licznik || m_uslugi.licznik(), czasy);
    }
    case KOL_CZAS_JAZDY:
    case KOL_CZAS_POSTOJU: {
        const std::optional<TCzasyRuchu> r =
                m_uslugi.czasyRuchu
                        ? m_uslugi.czasyRuchu(p.Id, m_uslugi.ostatnie24h && m_uslugi.ostatnie24h())
                        : std::nullopt;
        // A question mark means there is no reading, which differs from a zero: that shows as "0"
        // for driving and "-" for standing.
        if (!r)
            return QStringLiteral("?");
        const std::int64_t v = columnId == KOL_CZAS_JAZDY ? r->SumaJazdy : r->SumaPostoju;
        if (v == 0)
            return columnId == KOL_CZAS_JAZDY ? QStringLiteral("0") : QStringLiteral("-");
        return fromCp1250(Robocze::CzasNaTekstHM(v));
    }
    case KOL_NACZEPA:
    case KOL_KOMPONENT: {
        // only a data-item block of the seventh layout carries the component items
        if (!blok || velmo::le::czytaj<std::int32_t>(s.BlokDanych->data()) != 7)
            return {};
        // The service gets the dana function itself, so it looks up the items it needs in this
        // row's block. Kind 1 asks for trailers, 2 for other components.
        const QStringList nazwy = m_uslugi.komponenty(dana, columnId == KOL_NACZEPA ? 1 : 2);
        return nazwy.join(columnId == KOL_NACZEPA ? QStringLiteral(", ") : QStringLiteral("\n"));
    }
    case KOL_ADBLUE: {
        // The block is tested first, since reading through an empty optional is undefined. Layouts
        // below 7 count as 0.
        double v = blok && velmo::le::czytaj<std::int32_t>(s.BlokDanych->data()) >= 7
                       ? double(dana(42)) : 0.0;
        const double zb = m_uslugi.zbiornik ? m_uslugi.zbiornik(p.Id) : 0.0;
        // With a tank size the item is taken as a percentage: 60 with a tank of 50 gives "30.0 L".
        // Without one the value is shown as read.
        if (zb > 0)
            v = v * zb / 100.0;
        return v > -1 ? QString::number(v, 'f', 1) + QStringLiteral(" L") : QString();
    }
    case KOL_TEMP_SILNIKA:
        // The sign is worked out with the vehicle's SN, as for the thermometers above; without a
        // block the cell stays empty.
        return blok ? temperatura(PomoceEV::WartoscZeZnakiem(int(dana(13)), p.SN)) : QString();
    default: return {};
    }
}

} // namespace velmo::sledzenie
