#pragma once

#include <QStringList>
#include <QWidget>

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// The page "Dla kierowcy" of the operation report: one statement line per grid row (the first
// as the heading row), one ";" piece per column, the columns as wide as their widest piece and
// the narrow trailing ones left out.
class TStronaDlaKierowcy : public QWidget
{
    Q_OBJECT
public:
    explicit TStronaDlaKierowcy(const QStringList &linie, QWidget *parent = nullptr);

    // TOEV_RaportOgolny.WypelnijDlaKierowcy: the rows, columns and widths of the lines again.
    void Pokaz();

    velmo::ReportGridView *Siatka() const { return m_siatka; }
    velmo::grid::TModelFunkcjiKomorek *Model() const { return m_model; }

private:
    const QStringList &m_linie;
    velmo::ReportGridView *m_siatka = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_model = nullptr;
};
