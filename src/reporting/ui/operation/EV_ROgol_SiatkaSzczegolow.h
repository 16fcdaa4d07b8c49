#pragma once

#include "reporting/operation/EV_ROgol_Szczegoly.h"

#include <QStyledItemDelegate>

#include <functional>
#include <utility>

// The details grid's cells drawn as the report draws them: each cell's rich cell
// (EV_ROgol_Szczegoly::KomorkaSzczegolow) painted by EV_ROgol_RysowanieSzczegolow, with the
// window's selection, current cell and search text.
class TRysowanieSzczegolow : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct TZrodla
    {
        // the model index of the details model for an index of the view
        std::function<QModelIndex(const QModelIndex &)> NaZrodlo;
        std::function<const EV_ROgol_Szczegoly::TModelSzczegolow *()> Model;
        std::function<std::pair<int, int>()> Zaznaczenie;
        std::function<QModelIndex()> Biezacy; // the view's current index
        std::function<QString()> Szukany;
    };
    TRysowanieSzczegolow(TZrodla zrodla, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    TZrodla m_z;
};
