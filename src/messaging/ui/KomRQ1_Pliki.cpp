/*
 * Shows the documents sent by terminals in a table and lets the user save or open one. The dialog
 * owns a data object that loads the list, while the table model keeps a reference to it and copies
 * nothing. Showing the dialog or picking a vehicle sets the choice, reloads the data and then
 * resets the model; a changed read mark comes back through a callback that repaints the rows. The
 * model has to go before the data it reads.
 */
#include "messaging/ui/KomRQ1_Pliki.h"

#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "messaging/KomRQ1_Dokumenty.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr velmo::TColor kKolorNaglowka = velmo::kolorRGB(242, 0, 71);
// Pixel widths of vehicle, time and name; the second one also limits the row font chosen in the
// constructor.
constexpr int kSzerokosci[3] = {135, 135, 218};
constexpr int kWysokoscWiersza = 16;

// The heading row: a top-to-bottom gradient from the heading colour at 70 % to the colour
// itself, the captions in white.
class TNaglowekGradient : public QHeaderView
{
public:
    explicit TNaglowekGradient(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        if (!rect.isValid())
            return;
        // Pen and font are changed below, and the header uses the same painter for its next
        // section, so its state is saved and restored.
        painter->save();
        PomoceVL::RysujGradient(*painter, rect, Robocze::SkalujKolor(kKolorNaglowka, 70),
                                kKolorNaglowka, PomoceVL::GradientOdGory);
        painter->setPen(QColor(255, 255, 255, 90));
        // A faint white line on the right edge parts neighbouring sections, which the gradient
        // would otherwise run together.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->setPen(Qt::white);
        QFont f = painter->font();
        f.setBold(true);
        painter->setFont(f);
        painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          model()->headerData(section, Qt::Horizontal).toString());
        painter->restore();
    }
    QSize sectionSizeFromContents(int section) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(section);
        // At least 20 pixels high, more if the style's own size asks for it.
        s.setHeight(std::max(s.height(), kWysokoscWiersza + 4));
        return s;
    }
};

} // namespace

int TModelDokumentowRQ1::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_dane.Dokumenty.size());
}

int TModelDokumentowRQ1::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TModelDokumentowRQ1::data(const QModelIndex &index, int role) const
{
    // The view may still ask for rows of the old count when the list has already shrunk, so the
    // row is checked against the list itself.
    if (!index.isValid() || size_t(index.row()) >= m_dane.Dokumenty.size())
        return {};
    const TRekDokumentRQ1 &d = *m_dane.Dokumenty[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return d.NazwaPojazdu;
        case 1:
            return QString::fromLatin1(Robocze::DataCzasTekst(d.Czas));
        default:
            return KomRQ::NazwaWyswietlanaDOK(d.Plik);
        }
    }
    // Bold is derived on each request, so a changed mark needs a repaint and no stored state.
    if (role == Qt::FontRole) {
        QFont f = Czcionka;
        f.setBold(!d.Przeczytany);
        return f;
    }
    // The name column shows a display form, so the tooltip gives the file name as received.
    if (role == Qt::ToolTipRole && index.column() == 2)
        return d.Plik;
    return {};
}

QVariant TModelDokumentowRQ1::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const kNaglowki[3] = {"Pojazd", "Data", "Nazwa"};
    return section >= 0 && section < 3 ? QString::fromLatin1(kNaglowki[section]) : QVariant();
}

void TModelDokumentowRQ1::Przeladuj()
{
    // The data has already changed when this is called, so nothing stands between the two calls;
    // the pair makes the view drop its selection and read all the rows anew.
    beginResetModel();
    endResetModel();
}

void TModelDokumentowRQ1::Odrysuj()
{
    // With no rows the last index would be row -1, so nothing is emitted. Unlike a reset, this
    // keeps the selection.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2));
}

TOKomRQ1_Pliki::TOKomRQ1_Pliki(QWidget *parent, TKomRQ1_Pliki::TUslugi uslugi)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OKomRQ1_Pliki"));
    setWindowTitle(QStringLiteral("Menedżer dokumentów"));
    setModal(true);
    // A caller may bring its own way of asking for a file; without one a Qt dialog is used.
    // Cancelling gives an empty name.
    if (!uslugi.wybierzPlikZapisu)
        uslugi.wybierzPlikZapisu = [this](const QString &nazwa) {
            QFileDialog dlg(this, QStringLiteral("Zapisz jako"));
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
            dlg.setOption(QFileDialog::DontUseNativeDialog);
            if (!nazwa.isEmpty())
                dlg.selectFile(nazwa);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return QString();
            return dlg.selectedFiles().constFirst();
        };
    // Made before the model, which takes a reference to it.
    Dane = std::make_unique<TKomRQ1_Pliki>(std::move(uslugi));

    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    auto *wiersz = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Pojazd:"), this);
    cbPoj = new QComboBox(this);
    cbPoj->setObjectName(QStringLiteral("cbPoj"));
    cbPoj->setMinimumWidth(260);
    etykieta->setBuddy(cbPoj);
    wiersz->addWidget(etykieta);
    wiersz->addWidget(cbPoj);
    wiersz->addStretch(1);
    lay->addLayout(wiersz);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new TModelDokumentowRQ1(*Dane, Ekran);
    {
        // the grid's type: the largest size up to the window's at which a bold time still fits
        // its fixed column
        QFont f = Ekran->font();
        QFont gruba = f;
        gruba.setBold(true);
        // The size goes down in half points until the bold sample fits in 135 - 12 = 123 pixels or
        // 6 points are reached. Bold is measured because unread rows are wider. A font set in
        // pixels reports a negative point size and is left alone.
        while (f.pointSizeF() > 6
               && QFontMetrics(gruba).horizontalAdvance(QStringLiteral("0000-00-00 00:00:00"))
                          > kSzerokosci[1] - 12) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
            gruba.setPointSizeF(f.pointSizeF());
        }
        Ekran->setFont(f);
        // The model answers the font role itself, which overrides the view's font, so it needs the
        // same one.
        Model->Czcionka = f;
    }
    // Installed before the header settings below, which would otherwise go to the header it
    // replaces.
    Ekran->setHorizontalHeader(new TNaglowekGradient(Ekran));
    Ekran->setModel(Model);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Ekran->verticalHeader()->setMinimumSectionSize(kWysokoscWiersza);
    Ekran->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    Ekran->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Ekran->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < 3; ++c)
        Ekran->setColumnWidth(c, kSzerokosci[c]);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setWordWrap(false);
    Ekran->setAlternatingRowColors(true);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    // The columns take 488 pixels; the frame and a scroll bar are added so that all three stay
    // visible when the list is long.
    const int szerokosc = kSzerokosci[0] + kSzerokosci[1] + kSzerokosci[2] + 2 * Ekran->frameWidth()
                          + Ekran->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Ekran->setMinimumSize(szerokosc, 12 * kWysokoscWiersza);
    lay->addWidget(Ekran, 1);

    PopupMenu1 = new QMenu(this);
    QAction *zapisz = PopupMenu1->addAction(QStringLiteral("Zapisz jako"));
    connect(zapisz, &QAction::triggered, this, &TOKomRQ1_Pliki::Zapiszjako1Click);
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Ekran->indexAt(p);
        if (!i.isValid())
            return;
        // The menu's action works on the current row, so the row under the pointer is selected
        // first. A click beside the rows opens no menu.
        Ekran->selectRow(i.row());
        PopupMenu1->popup(Ekran->viewport()->mapToGlobal(p));
    });
    connect(Ekran, &QAbstractItemView::doubleClicked, this, &TOKomRQ1_Pliki::EkranDblClick);

    Dane->Odrysuj = [this] {
        Model->Odrysuj();
    };
    resize(szerokosc + 20, 330);
    FormCreate();
    // activated is sent for the user's choice and not for setCurrentIndex, so the preselection in
    // FormShow does not load the list twice.
    connect(cbPoj, &QComboBox::activated, this, [this](int) { cbPojChange(); });
}

TOKomRQ1_Pliki::~TOKomRQ1_Pliki()
{
    // the model reads the data side, which goes before the window's children
    Ekran->setModel(nullptr);
    // Members are destroyed before the child widgets, so the model is removed here by hand;
    // deleting it also takes it off its parent's child list, and it is not deleted again.
    delete Model;
}

void TOKomRQ1_Pliki::FormCreate()
{
    Dane->WypelnijPojazdy();
    cbPoj->clear();
    cbPoj->addItems(Dane->NazwyPojazdow);
}

void TOKomRQ1_Pliki::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TOKomRQ1_Pliki::FormShow()
{
    // The wanted vehicle is handed over first, then its place in the box is looked up and the list
    // loaded for that choice.
    Dane->SNWybrany = SNWybrany;
    cbPoj->setCurrentIndex(Dane->IndeksPojazdu(SNWybrany));
    Odswiez();
}

void TOKomRQ1_Pliki::cbPojChange()
{
    Odswiez();
}

void TOKomRQ1_Pliki::Odswiez()
{
    // A box without a current entry gives -1, which is taken as entry 0.
    Dane->Wybrany = std::max(0, cbPoj->currentIndex());
    // the model reads the list as it is, so the rows it still shows while the request waits are
    // only drawn empty
    Dane->Odswiez();
    Model->Przeladuj();
}

int TOKomRQ1_Pliki::wybranyWiersz() const
{
    // Without a current row the result is -1, which ZapiszJako receives as it is.
    const QModelIndex i = Ekran->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TOKomRQ1_Pliki::Zapiszjako1Click()
{
    Dane->ZapiszJako(wybranyWiersz());
}

void TOKomRQ1_Pliki::EkranDblClick(const QModelIndex &index)
{
    if (index.isValid())
        Dane->Otworz(index.row());
}
