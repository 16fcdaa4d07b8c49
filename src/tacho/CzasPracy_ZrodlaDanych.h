#pragma once
// The grid sources of the working-time report window "Czas pracy kierowców": one model per kind
// of report record (details, summary, limits, violations, group rows), each owning its record
// list, which the generator's filling operations append to. A cell's value is found by its
// value number (the column id); a number the source does not know gives no value, so the cell
// stays empty. The views' columns (captions, names, widths, cell texts) are the tables below; the
// window binds each view to its source with them.
//
// After a run the window, for each source it refreshes: ClearRecords(), the generator's Fill...
// into Records(), then DataChanged() (a reset: a new computation, not a refresh).
#include "reporting/output/GridModel.h"
#include "tacho/CzasPracy_TekstyKomorek.h"
#include "tacho/WT_ReportRecords.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace CzasPracy_ZrodlaDanych {

// The values of a record by value number.
QVariant WartoscSzczegolu(const TWT_DetailRecord &r, int numer);
QVariant WartoscPodsumowania(const TWT_SummaryRecord &r, int numer);
QVariant WartoscLimitu(const TWT_LimitRecord &r, int numer);
QVariant WartoscWykroczenia(const TWT_LimitErrRecord &r, int numer);
QVariant WartoscGrupowa(const TWT_MultiSummaryRecord &r, int numer);

// A column of a view: its id is the value number; every column is read-only.
struct TKolumnaWidoku
{
    QString Nazwa; // the column's name (colDetData...)
    QString Naglowek;
    velmo::grid::ValueKind Typ = velmo::grid::ValueKind::Text;
    int Szerokosc = 100;
    int MinSzerokosc = 100;
    int Numer = 0;
    CzasPracy_TekstyKomorek::TRodzajTekstu Tekst = CzasPracy_TekstyKomorek::TRodzajTekstu::Standard;
};
using TKolumnyWidoku = std::vector<TKolumnaWidoku>;

const TKolumnyWidoku &KolumnySzczegolow();
const TKolumnyWidoku &KolumnyPodsumowania();
const TKolumnyWidoku &KolumnyLimitow();
const TKolumnyWidoku &KolumnyWykroczen();
const TKolumnyWidoku &KolumnyWykroczenGrupowych();
const TKolumnyWidoku &KolumnyPodsumowaniaGrupowego();

// The shared part of the five sources: the columns and their cell texts.
class TWT_DataSourceBase : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    TWT_DataSourceBase(TKolumnyWidoku kolumny, QObject *parent);
    const TKolumnyWidoku &Kolumny() const { return m_kolumny; }
    const TKolumnaWidoku *Kolumna(int numer) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString displayText(int row, int columnId) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every record freed and the list emptied (the views see no rows at once).
    void ClearRecords();
    // The list's records are shown (a reset).
    void DataChanged();

protected:
    virtual int liczbaRekordow() const = 0;
    virtual void wyczysc() = 0;
    // The home and abroad cells of the summary need a second value of their row.
    virtual QString tekstSpecjalny(int row, const TKolumnaWidoku &k) const;

    int m_pokazane = 0; // rows the views know of: the list may grow while it is being filled

private:
    TKolumnyWidoku m_kolumny;
};

template<class Rec, QVariant (*Wartosc)(const Rec &, int)>
class TWT_DataSource : public TWT_DataSourceBase
{
public:
    TWT_DataSource(TKolumnyWidoku kolumny, QObject *parent = nullptr)
        : TWT_DataSourceBase(std::move(kolumny), parent)
    {}
    std::vector<Rec> &Records() { return m_rekordy; }
    const std::vector<Rec> &Records() const { return m_rekordy; }
    // The record at a row index.
    const Rec &Record(int i) const { return m_rekordy[std::size_t(i)]; }

    QVariant rawValue(int row, int columnId) const override
    {
        if (row < 0 || row >= m_pokazane || std::size_t(row) >= m_rekordy.size())
            return {};
        return Wartosc(m_rekordy[std::size_t(row)], columnId);
    }

protected:
    int liczbaRekordow() const override { return int(m_rekordy.size()); }
    void wyczysc() override { m_rekordy.clear(); }
    std::vector<Rec> m_rekordy;
};

using TWTDetails_DataSource_Base = TWT_DataSource<TWT_DetailRecord, WartoscSzczegolu>;
using TWTLimit_DataSource_Base = TWT_DataSource<TWT_LimitRecord, WartoscLimitu>;
using TWTLimitErr_DataSource_Base = TWT_DataSource<TWT_LimitErrRecord, WartoscWykroczenia>;
using TWTMultiSummary_DataSource_Base = TWT_DataSource<TWT_MultiSummaryRecord, WartoscGrupowa>;

} // namespace CzasPracy_ZrodlaDanych

class TWTDetails_DataSource : public CzasPracy_ZrodlaDanych::TWTDetails_DataSource_Base
{
public:
    explicit TWTDetails_DataSource(QObject *parent = nullptr);
};

class TWTSummary_DataSource
    : public CzasPracy_ZrodlaDanych::TWT_DataSource<TWT_SummaryRecord,
                                                    CzasPracy_ZrodlaDanych::WartoscPodsumowania>
{
public:
    explicit TWTSummary_DataSource(QObject *parent = nullptr);

protected:
    QString tekstSpecjalny(int row, const CzasPracy_ZrodlaDanych::TKolumnaWidoku &k) const override;
};

class TWTLimit_DataSource : public CzasPracy_ZrodlaDanych::TWTLimit_DataSource_Base
{
public:
    explicit TWTLimit_DataSource(QObject *parent = nullptr);
};

// One serves the individual violations ("Wykroczenia" of "Limity"), a second the group's.
class TWTLimitErr_DataSource : public CzasPracy_ZrodlaDanych::TWTLimitErr_DataSource_Base
{
public:
    explicit TWTLimitErr_DataSource(bool grupowe, QObject *parent = nullptr);
};

class TWTMultiSummary_DataSource : public CzasPracy_ZrodlaDanych::TWTMultiSummary_DataSource_Base
{
public:
    explicit TWTMultiSummary_DataSource(QObject *parent = nullptr);
};
