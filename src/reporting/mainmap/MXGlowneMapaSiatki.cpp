/*
 * Feeds the main map window's position grid and its parameter panel from one TOMXGlowneMapaDane,
 * which both models hold by reference and read row by row instead of copying. Whoever rebuilds
 * those lists must call Odswiez afterwards, since its reset is what tells the attached views that
 * the rows changed. In the position grid the row's Rodzaj is decided first: 2 and 3 are special
 * rows, the others take their texts from an event. MinutyGrupowania() equal to 0 then selects
 * single positions instead of groups, for texts and colours alike.
 */
#include "reporting/mainmap/MXGlowneMapaSiatki.h"

#include "core/Cp1250.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/CacheBDZ.h"

#include <QFont>

using velmo::kolorRGB;
using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;

namespace {

std::vector<ColumnSpec> kolumnyPozycji()
{
    // podpisy() sets captions by position, 0 to 3, so the order of these entries must stay in step
    // with it.
    return {{TModelPozycjiMapy::Czas, QStringLiteral("Czas"), Qt::AlignLeft | Qt::AlignVCenter, 150},
            {TModelPozycjiMapy::Wejscia, QStringLiteral("Wejścia"), Qt::AlignLeft | Qt::AlignVCenter, 90},
            {TModelPozycjiMapy::Pole1, QStringLiteral("ZP1"), Qt::AlignRight | Qt::AlignVCenter, 48},
            {TModelPozycjiMapy::Pole2, QStringLiteral("ZP2"), Qt::AlignRight | Qt::AlignVCenter, 48}};
}

// Drops the first two characters of the date and keeps five of the time: texts of 2024-05-17 and
// 08:30:12 would become 24-05-17 08:30.
QString dataCzas(TDateTime t)
{
    QByteArray d, c;
    Robocze::DataICzasTekst(t, d, c);
    return QString::fromLatin1(d.mid(2) + ' ' + c.left(5));
}

TColor tloZnacznika(int znacznik)
{
    return znacznik == 1 ? kolorRGB(100, 100, 255) : znacznik == 2 ? kolorRGB(252, 83, 8)
                                                                  : kolorRGB(255, 251, 240);
}

} // namespace

TModelPozycjiMapy::TModelPozycjiMapy(TOMXGlowneMapaDane &dane, QObject *parent)
    : ReportTableModel(kolumnyPozycji(), parent)
    , m_dane(dane)
{
    podpisy();
}

// Dictionary words replace the first two captions, with the built-in Polish text when the
// dictionary returns nothing. The two information columns take the short names from PolaInfo, and
// an empty short name leaves that column's caption as it was.
void TModelPozycjiMapy::podpisy()
{
    const auto slowo = [&](const char *k, const QString &domyslne) {
        const QString t = PomoceVL::SlownikTekst(m_dane.Slownik, QString::fromLatin1(k));
        return t.isEmpty() ? domyslne : t;
    };
    setColumnCaption(0, slowo("kol1", QStringLiteral("Czas")));
    setColumnCaption(1, slowo("kol2", QStringLiteral("Wejścia")));
    for (int k = 0; k < 2; ++k) {
        QString opis, krotki, jednostka;
        int szer = 0;
        glowny::OpisZegara(m_dane.PolaInfo[std::size_t(k)], opis, krotki, jednostka, szer);
        if (!krotki.isEmpty())
            setColumnCaption(2 + k, krotki);
    }
}

int TModelPozycjiMapy::rowCount(const QModelIndex &parent) const
{
    // the list-filling flag: nothing is shown while the lists are being rebuilt
    return parent.isValid() || m_dane.WypelnianieList ? 0 : int(m_dane.ListaWierszy.size());
}

// Needs a row with at least one event, because front() of an empty list is undefined. The row's
// first event stands for the whole group.
const TRekZdarzenieStare &TModelPozycjiMapy::zdarzenie(int row) const
{
    return m_dane.Czytnik.Zdarzenia[std::size_t(m_dane.ListaWierszy[std::size_t(row)].Zdarzenia.front())];
}

// The time is handed out as the row's TDateTime number, also for the special rows whose displayed
// text is something else; the other columns have no raw value beyond their text.
QVariant TModelPozycjiMapy::rawValue(int row, int columnId) const
{
    if (columnId == Czas)
        return m_dane.ListaWierszy[std::size_t(row)].Czas;
    return displayText(row, columnId);
}

QString TModelPozycjiMapy::displayText(int row, int columnId) const
{
    const TRekWierszMapy &w = m_dane.ListaWierszy[std::size_t(row)];
    const bool zd = m_dane.MinutyGrupowania() == 0;
    // The special rows return here, before zdarzenie(row) is called, so they need no event of
    // their own.
    if (w.Rodzaj == 3)
        return {};
    if (w.Rodzaj == 2)
        return columnId == Czas ? m_dane.TekstCzuwania : QStringLiteral(" ");
    const TRekZdarzenieStare &r = zdarzenie(row);
    switch (columnId) {
    case Czas: {
        if (!zd)
            return dataCzas(w.Czas);
        QString prefiks;
        switch (r.Stan2()) {
        case 1: prefiks = m_dane.SkrAkt; break;
        case 2: prefiks = m_dane.SkrCzuw; break;
        case 3: prefiks = m_dane.SkrSMS; break;
        case 4: prefiks = QStringLiteral("F"); break;
        default: break;
        }
        // a state without its short text gets no lone blank before the date
        if (!prefiks.isEmpty())
            prefiks += u' ';
        // The number after G: is the event's LST byte, forced to 0 when the position is not valid,
        // so a stale byte is not shown.
        return prefiks + dataCzas(r.Czas()) + QStringLiteral(" G:")
               + QString::number(r.PozycjaPoprawna() ? r.u8(TRekZdarzenieStare::kOffsetLST) : 0);
    }
    case Wejscia: {
        if (!zd || !r.BlokStanow)
            return {};
        QStringList nazwy;
        // Entries are numbered from 1 and the first one with Rodzaj 0 ends the list, so a block
        // with three filled entries gives three names joined by commas.
        for (int i = 1; i <= 16; ++i) {
            const TWpisStanuBDZ s = PomoceEV::CzytajWpisStanu(*r.BlokStanow, i);
            if (s.Rodzaj == 0)
                break;
            nazwy << velmo::fromCp1250(s.Nazwa);
        }
        return nazwy.join(QStringLiteral(", "));
    }
    case Pole1:
    case Pole2:
        return glowny::WartoscZegara(m_dane.PolaInfo[columnId == Pole1 ? 0 : 1], r, m_dane.SN);
    default:
        return {};
    }
}

RowColours TModelPozycjiMapy::rowColours(int row) const
{
    const TRekWierszMapy &w = m_dane.ListaWierszy[std::size_t(row)];
    const bool zd = m_dane.MinutyGrupowania() == 0;
    RowColours k;
    if (w.Rodzaj == 2)
        k.background = zd ? kolorRGB(180, 180, 255) : kolorRGB(220, 220, 255);
    else if (w.Rodzaj == 3)
        k.background = zd ? kolorRGB(250, 250, 255) : kolorRGB(220, 220, 255);
    else
        k.background = tloZnacznika(w.ZnacznikPaliwa);
    k.text = 0;
    // The event is consulted only after the kind and mode tests have passed; keep that order, as
    // zdarzenie(row) relies on the row having an event.
    if (w.Rodzaj == 3 && !zd)
        k.text = kolorRGB(255, 255, 0);
    else if (w.Rodzaj == 1 && zd && !zdarzenie(row).PozycjaPoprawna())
        k.text = kolorRGB(255, 0, 0); // no valid position fix
    // Both ends of the period belong to it. An empty or reversed period, including the initial 0
    // and 0, shades nothing. This comes last because it scales whichever background was chosen
    // above.
    if (m_od < m_do && w.Czas >= m_od && w.Czas <= m_do)
        k.background = Robocze::SkalujKolor(k.background, 95);
    return k;
}

QVariant TModelPozycjiMapy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        QFont f;
        f.setPixelSize(11);
        return f;
    }
    return ReportTableModel::data(index, role);
}

// The captions change inside the reset, so views pick up the new rows and the new column titles
// together.
void TModelPozycjiMapy::Odswiez()
{
    beginResetModel();
    // the information fields are the vehicle's own
    podpisy();
    endResetModel();
}

TModelParametrowMapy::TModelParametrowMapy(TOMXGlowneMapaDane &dane, QObject *parent)
    : ReportTableModel({{Nazwa, QStringLiteral("Parametr"), Qt::AlignLeft | Qt::AlignVCenter, 110},
                        {Wartosc, QStringLiteral("Wartość"), Qt::AlignLeft | Qt::AlignVCenter, 130},
                        {Jednostka, QStringLiteral("Jedn."), Qt::AlignLeft | Qt::AlignVCenter, 40}},
                       parent)
    , m_dane(dane)
{}

int TModelParametrowMapy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_dane.ListaParametrow.size());
}

// An id other than Nazwa or Wartosc falls through to the unit.
QVariant TModelParametrowMapy::rawValue(int row, int columnId) const
{
    const TRekEkranParam &p = m_dane.ListaParametrow[std::size_t(row)];
    return columnId == Nazwa ? p.Nazwa : columnId == Wartosc ? p.Wartosc : p.Jednostka;
}

RowColours TModelParametrowMapy::rowColours(int row) const
{
    return {m_dane.ListaParametrow[std::size_t(row)].Kolor, 0};
}

// The rows are read straight from the shared data, so an empty reset is enough to make the views
// ask again.
void TModelParametrowMapy::Odswiez()
{
    beginResetModel();
    endResetModel();
}
