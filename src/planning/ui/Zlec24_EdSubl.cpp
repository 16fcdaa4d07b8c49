/*
 * Shows sub-licence entries in a two-column grid and lets the user add or delete them. The entries
 * live in Logika; the table model only reads them through a reference, so a successful add or a
 * delete is followed by Odswiez, which resets the model and puts the selection back. Logika counts
 * its header line as row 0, so grid row r is row r + 1 there. Adding goes through the
 * TOZlec24_EdSubl_Add form and deleting through a confirmation, while Button3 merely closes the
 * window.
 */
#include "planning/ui/Zlec24_EdSubl.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "planning/ui/Zlec24_EdSubl_Add.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmo;

// The grid's data rows; the logic's header row is the view's header.
class TZlec24EdSublModel : public QAbstractTableModel
{
public:
    explicit TZlec24EdSublModel(TZlec24EdSublLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // A valid parent would be a cell, and a flat table has nothing below its cells. With 4
        // rows in the logic the grid has 3.
        return p.isValid() ? 0 : m_l.LiczbaWierszy() - 1;
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_l.TekstKomorki(i.row() + 1, i.column());
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return m_l.TekstKomorki(0, s);
        return {};
    }
    void odswiez()
    {
        // A full reset, as the number of rows may have changed. It also drops the view's current
        // index, which is why Odswiez reads that beforehand.
        beginResetModel();
        endResetModel();
    }

private:
    TZlec24EdSublLogika &m_l;
};

TOZlec24_EdSubl::TOZlec24_EdSubl(const std::vector<TRekSublicencja> &lista,
                                 TRekBXML_Zlec24_Zlec *zlecenie, TRekBXML_Zlec24_Trasa *trasa,
                                 QWidget *parent)
    : QDialog(parent)
    , Logika(lista, zlecenie, trasa)
{
    setObjectName(QStringLiteral("TOZlec24_EdSubl"));
    setWindowTitle(QStringLiteral("Sublicencje zlecenia"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new TZlec24EdSublModel(Logika, this);
    Ekran->setModel(Model);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum goes down first: a default size below the minimum would be raised to it.
    Ekran->verticalHeader()->setMinimumSectionSize(16);
    Ekran->verticalHeader()->setDefaultSectionSize(16);
    Ekran->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Ekran->horizontalHeader()->setFixedHeight(18);
    Ekran->setColumnWidth(0, 288);
    Ekran->setColumnWidth(1, 196);
    // The 196 pixels of the second column are therefore only a starting width; it takes whatever
    // the first one leaves.
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setWordWrap(false);
    Ekran->setAlternatingRowColors(false);
    Ekran->setStyleSheet(QStringLiteral("QTableView { background: white; }"
                                        "QTableView::item { padding-left: 1px; }"));
    Ekran->setMinimumSize(288 + 196 + 4, 180);
    lay->addWidget(Ekran, 1);

    Button1 = dialogButton(QStringLiteral("Dodaj"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Usuń"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = dialogButton(QStringLiteral("Zamknij"), panel, true);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto *row = buttonRowLeft({Button1, Button2});
    row->addWidget(Button3);
    lay->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, &TOZlec24_EdSubl::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOZlec24_EdSubl::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 300);
    // Comes last because it needs both Ekran and Model. Nothing is current yet, so it selects the
    // first entry if there is one.
    Odswiez();
}

TOZlec24_EdSubl::~TOZlec24_EdSubl() = default;

void TOZlec24_EdSubl::Edytuj(QWidget *parent, const std::vector<TRekSublicencja> &lista,
                             TRekBXML_Zlec24_Zlec *zlecenie, TRekBXML_Zlec24_Trasa *trasa)
{
    TOZlec24_EdSubl d(lista, zlecenie, trasa, parent);
    // The result of exec is ignored, because additions and deletions have already been carried out
    // by then.
    d.exec();
}

void TOZlec24_EdSubl::Odswiez()
{
    // Read before the reset clears it. If the last of 3 rows was deleted, 2 is no longer below the
    // count of 2 and row 0 is selected; if the middle one was, row 1 stays selected.
    const int biezacy = Ekran->currentIndex().row();
    Model->odswiez();
    if (biezacy >= 0 && biezacy < Model->rowCount())
        Ekran->selectRow(biezacy);
    else if (Model->rowCount() > 0)
        Ekran->selectRow(0);
}

int TOZlec24_EdSubl::BiezacyWiersz() const
{
    const int r = Ekran->currentIndex().row();
    // The 0 for no selection is also the logic's header row, so Button2Click can hand the value to
    // MoznaUsunac without a test of its own.
    return r < 0 ? 0 : r + 1;
}

void TOZlec24_EdSubl::Button1Click()
{
    TOZlec24_EdSubl_Add d(this);
    d.eSubl->addItems(Logika.NazwySublicencji());
    // Adding items to an empty combo box makes the first one current; this takes that back, so the
    // user has to choose.
    d.eSubl->setCurrentIndex(-1);
    d.eObs->addItems(Logika.ObszaryKoncowe());
    d.eObs->setCurrentIndex(-1);
    d.eObs->setEditText(QString());
    // After either way of showing, Wynik tells whether OK was pressed, so a PokazDodawanie that
    // never runs exec has to set it.
    if (PokazDodawanie)
        PokazDodawanie(d);
    else
        d.exec();
    if (d.Wynik != 1)
        return;
    if (Logika.Dodaj(d.eSubl->currentIndex(), d.eObs->currentText()))
        Odswiez();
}

void TOZlec24_EdSubl::Button2Click()
{
    // Taken once, so the row that is tested and confirmed is also the row deleted.
    const int w = BiezacyWiersz();
    if (!Logika.MoznaUsunac(w))
        return;
    if (!Robocze::Potwierdz())
        return;
    Logika.Usun(w);
    Odswiez();
}
