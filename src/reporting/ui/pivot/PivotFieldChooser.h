#pragma once

#include "reporting/pivot/PivotModel.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QMimeData;
class QListWidget;

namespace velmo::pivot {

class FieldList;

// The field chooser of a pivot: the hidden fields (sorted by caption in Polish order) beside the
// four areas (filter, rows, columns, data), each a list of captions in their places. A field is
// dragged from any list to any other, or within a list to another place; the drop puts it where
// it fell and the pivot is built again. A field is accepted only by the areas it allows.
class PivotFieldChooser : public QWidget
{
    Q_OBJECT
public:
    enum class List { Hidden, Filter, Row, Column, Data };
    static constexpr int kLists = 5;

    explicit PivotFieldChooser(QWidget *parent = nullptr);
    ~PivotFieldChooser() override;

    void setModel(PivotModel *model);
    // Three columns of a third of the width: the hidden fields, the column area over the row area
    // (half the height each), the data area; no filter area (the pivot tables window's
    // arrangement, kept through every resize).
    void arrangeInThirds();
    PivotModel *model() const { return m_model; }

    // The fields (engine positions) a list shows, in its order.
    std::vector<int> fieldsIn(List list) const;
    QListWidget *listWidget(List list) const;
    // Whether a field may go to a list (every field may be hidden).
    bool accepts(List list, int field) const;
    // What a drop does: the field goes into the list at the place (among the fields there
    // without it; past the end: last), or among the hidden fields. False, with nothing changed,
    // when the list does not take the field.
    bool moveField(int field, List to, int place);

    // What a dragged field carries (the lists' own drags make it; a drop reads the field back).
    static QMimeData *dragData(int field, const QString &caption);

    // The captions of the lists ("Ukryte pola", "Filtr", "Wiersze", "Kolumny", "Dane").
    static QString caption(List list);

Q_SIGNALS:
    void fieldMoved(int field);

private:
    void fill();

    QPointer<PivotModel> m_model;
    std::array<FieldList *, kLists> m_lists{};
    std::array<QLabel *, kLists> m_captions{};
};

} // namespace velmo::pivot
