#pragma once

// The details page of one driver in the per-diem report: the driver's stays per country with
// their distance, working time and amounts, grouped by country with the sums of each country
// and of the whole page.

#include "costs/Diety.h"
#include "reporting/ui/output/NW_ReportPage.h"

#include <QString>

#include <map>
#include <memory>

namespace velmo {

class TDetailsReportPage : public TNW_GridReportPage
{
public:
    // The page key is the page id, the driver's id. `onlyGermany` is the per-diem option
    // "Pokaż tylko Niemcy": the page then shows the stays in "Niemcy" alone once its columns
    // are made.
    TDetailsReportPage(QTabWidget *kontrolkaStron, int idStrony, bool onlyGermany = false);
    ~TDetailsReportPage() override;

    void UtworzKolumny() override;
    // The rows were filled or valued again: the grid reads them anew, every group unfolded.
    void OdswiezDane() override;

    // The caption of the lodging column ("Nocleg (25%)").
    void SetNightCaption(const QString &caption);
    // Empties the filter; with `on`, shows only the stays whose country is `country`. Every
    // group is unfolded again.
    void FilterCountry(const QString &country, bool on);
    // Shows or hides "Koszty zagr." and the lodging column.
    void ShowExtCosts(bool on);
    void ShowNight(bool on);

    int Key() const { return IdStrony(); }
    TDetailsDataSource *DataSource() const { return m_source.get(); }
    // The grouping column.
    int CountryColumn() const { return TDetailsDataSource::iCountryName; }
    // The name of a column: its fixed prefix followed by the page key ("CID_DET_SUM_17").
    QString ColumnName(int ident) const;
    static QString ColumnPrefix(int ident);
    // The country the page is filtered to; empty when it shows every stay.
    const QString &FilteredCountry() const { return m_filter; }

private:
    std::unique_ptr<TDetailsDataSource> m_source;
    std::map<int, QString> m_names; // by identifier
    bool m_onlyGermany;
    bool m_showExtCosts = true;
    bool m_showNight = true;
    QString m_filter;
};

} // namespace velmo
