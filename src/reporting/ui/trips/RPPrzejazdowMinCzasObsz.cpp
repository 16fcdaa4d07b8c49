/*
 * Shows the areas in a two-column grid and edits the minimum stay of each, one cell at a time or
 * all together. The grid model, the dialog and the caller share one list by reference, so an edit
 * reaches the caller's areas as soon as it is entered, not at OK. Edytuj builds the dialog,
 * applies the file to the areas, resets the model and runs the dialog. OK adds only the write to
 * the file and the accepted flag that Edytuj returns.
 */
#include "reporting/ui/trips/RPPrzejazdowMinCzasObsz.h"

#include "core/Cp1250.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/Obsl_Obszary.h"
#include "platform/UiServices.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The header row: the pale blue vertical gradient with black text.
class TNaglowekCzasow : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    // Paints the whole section without the base class, so anything the style would add, such as a
    // sort arrow, does not appear. The painter's state is restored because the header goes on
    // using it for the next section.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        PomoceVL::RysujGradient(*painter, rect, velmo::kolorRGB(240, 245, 252),
                                velmo::kolorRGB(197, 213, 235), PomoceVL::GradientOdGory);
        painter->setPen(QColor(160, 176, 200));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(Qt::black);
        painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          model() ? model()->headerData(logicalIndex, orientation()).toString()
                                  : QString());
        painter->restore();
    }
};

QString tekstCzasu(std::int32_t minuty)
{
    return velmo::fromCp1250(Robocze::CzasNaTekstHM(minuty));
}

} // namespace

// Keeps no copy of the times: row i is the area m_obszary[i], read anew for each cell. A change in
// the length of the list must therefore be followed by odswiez.
class TORPPrzejazdowMinCzasObsz::Model : public QAbstractTableModel
{
public:
    Model(RPPrzejazdowMinCzasObsz::Obszary &obszary, QString naglowekObszaru, QString naglowekCzasu,
          QObject *parent)
        : QAbstractTableModel(parent)
        , m_obszary(obszary)
        , m_naglowki{std::move(naglowekObszaru), std::move(naglowekCzasu)}
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // one empty row when there are no areas
        return parent.isValid() ? 0 : std::max<int>(1, int(m_obszary.size()));
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // The blank row of an empty list has no area behind it and must stay read-only: with size
        // 0, row 0 fails this test.
        if (index.column() == 1 && index.row() < int(m_obszary.size()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Row 0 exists even for an empty list; without this test the index below would run past
        // the end.
        if (index.row() >= int(m_obszary.size()))
            return {};
        const TRekObszar &o = *m_obszary[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return index.column() == 0 ? RPPrzejazdowMinCzasObsz::Klucz(o) : tekstCzasu(o.Typ1);
        case Qt::BackgroundRole:
            // fixed places apart from the areas of the table
            return o.Staly() ? QColor(240, 251, 255) : QColor(255, 251, 240);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != 1 || index.row() >= int(m_obszary.size()))
            return false;
        // Goes straight into the caller's area. The cell's text is then made again from the stored
        // minutes, so the user sees what was understood, not what was typed.
        m_obszary[std::size_t(index.row())]->Typ1
                = Robocze::TekstNaMinuty(velmo::toCp1250(value.toString()));
        Q_EMIT dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
            return {};
        return m_naglowki[section];
    }
    // For changes made past the model, by Wczytaj or by the button for all areas. A reset also
    // makes the view forget its current cell.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }

private:
    RPPrzejazdowMinCzasObsz::Obszary &m_obszary;
    QString m_naglowki[2];
};

TORPPrzejazdowMinCzasObsz::TORPPrzejazdowMinCzasObsz(RPPrzejazdowMinCzasObsz::Obszary &obszary,
                                                     QWidget *parent)
    : QDialog(parent)
    , m_obszary(obszary)
{
    setObjectName(QStringLiteral("TORPPrzejazdowMinCzasObsz"));
    setModal(true);
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportPrzejazdowOpcjeObsz.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Obszary - czasy przebywania"));
    m_model = new Model(m_obszary, PomoceVL::SlownikTekstLub(s, "lobszar", "Obszar"),
                        PomoceVL::SlownikTekstLub(s, "lczas", "Czas pobytu"), this);
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    QWidget *panel = lay->parentWidget();

    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // Installed before the height and stretch calls below, which act on whatever header the table
    // has at that moment.
    Ekran->setHorizontalHeader(new TNaglowekCzasow(Qt::Horizontal, Ekran));
    Ekran->setModel(m_model);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(18);
    Ekran->horizontalHeader()->setMinimumHeight(20);
    // Has an effect only after setModel, since until then the header has no column 0 to resize.
    Ekran->setColumnWidth(0, 280);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectItems);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    Ekran->setMinimumSize(400, 320);
    lay->addWidget(Ekran, 1);

    auto *wszystkie = new QHBoxLayout();
    wszystkie->addWidget(
            new QLabel(PomoceVL::SlownikTekstLub(s, "bdlawszystkich", "Dla wszystkich:"), panel));
    Edit1 = new QLineEdit(QStringLiteral("00:05"), panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(70);
    wszystkie->addWidget(Edit1);
    bDlaWszystkich = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "bustaw", "Ustaw"), panel);
    bDlaWszystkich->setObjectName(QStringLiteral("bDlaWszystkich"));
    wszystkie->addWidget(bDlaWszystkich);
    wszystkie->addStretch(1);
    lay->addLayout(wszystkie);

    bOK = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), panel, true);
    bOK->setObjectName(QStringLiteral("bOK"));
    bAnuluj = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), panel);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bDlaWszystkich, &QPushButton::clicked, this,
            &TORPPrzejazdowMinCzasObsz::bDlaWszystkichClick);
    connect(bOK, &QPushButton::clicked, this, &TORPPrzejazdowMinCzasObsz::bOKClick);
    // the values typed stay in the areas until the caller reloads them
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Robocze::UstawGradientyFormy(this);
}

// The grid, the model and the buttons are children of the dialog and go with it; the areas belong
// to the caller and stay.
TORPPrzejazdowMinCzasObsz::~TORPPrzejazdowMinCzasObsz() = default;

void TORPPrzejazdowMinCzasObsz::bDlaWszystkichClick()
{
    // Converted once before the loop, so all areas get the same value, also when the text is
    // unreadable. With no areas the loop does nothing and the grid keeps its blank row.
    const std::int32_t minuty = Robocze::TekstNaMinuty(velmo::toCp1250(Edit1->text()));
    for (auto &o : m_obszary)
        o->Typ1 = minuty;
    m_model->odswiez();
}

void TORPPrzejazdowMinCzasObsz::bOKClick()
{
    // Set before the write and independent of it: Edytuj returns true after OK even when the write
    // fails and the user hears only the beep.
    Zaakceptowano = 1;
    // the values stay in the areas for this report even when the file cannot be written
    if (!RPPrzejazdowMinCzasObsz::Zapisz(m_obszary, Plik))
        velmo::ui().beep();
    accept();
}

// The file is applied to the areas before the dialog is shown, so even a cancelled run can leave
// them with other values than they came with. The model already exists when Wczytaj changes the
// areas, hence the reset after it.
bool TORPPrzejazdowMinCzasObsz::Edytuj(RPPrzejazdowMinCzasObsz::Obszary &obszary, QWidget *rodzic,
                                       const std::function<void(TORPPrzejazdowMinCzasObsz &)> &pokaz)
{
    TORPPrzejazdowMinCzasObsz d(obszary, rodzic);
    d.Wczytaj();
    d.m_model->odswiez();
    if (pokaz)
        pokaz(d);
    else
        d.exec();
    return d.Zaakceptowano == 1;
}
