/*
 * Shows the rows that Logika holds and lets the user mark them for export to the server or for
 * deletion. Wypelnij redraws the table from Logika->Wiersze(), and a table row number is also the
 * index into Wiersze() and Logika->Wybrane. Marks travel both ways: a selection made in the table
 * is copied into Wybrane, while the marking buttons change Wybrane first and wybor copies it back
 * to the table. Export and deletion run in Logika and are followed by a refill, so the rows show
 * the state after the operation.
 */
#include "agriculture/ui/Qarn_ObszarySynchronizacja.h"

#include "agriculture/ExcLog.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

TOQarn_ObszarySynchronizacja::TOQarn_ObszarySynchronizacja(TOBXML_Obszary &tabela, TRekListaPol &lista,
                                                           TObszarySynchronizacjaLogika::TUslugi uslugi,
                                                           QWidget *parent)
    : QDialog(parent), Logika(std::make_unique<TQarn_ObszarySynchronizacjaLogika>(tabela, lista, std::move(uslugi)))
{
    setObjectName(QStringLiteral("TOQarn_ObszarySynchronizacja"));
    setWindowTitle(QStringLiteral("Synchronizacja obszarów"));
    // mkpath also succeeds when the directory already exists, so the message appears just for a
    // real failure, and the window is built all the same.
    const QString cfg = FolderOkna() + QStringLiteral("cfg");
    if (!QDir().mkpath(cfg))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można utworzyć katalogu: ") + cfg, QString());

    auto *lay = new QHBoxLayout(this);
    tvObszarySync = new QTableWidget(0, 5, this);
    tvObszarySync->setObjectName(QStringLiteral("tvObszarySync"));
    tvObszarySync->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Katergoria 1"),
                                              QStringLiteral("Katergoria 2"), QStringLiteral("Katergoria 3"),
                                              QStringLiteral("Rodzaj")});
    tvObszarySync->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvObszarySync->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvObszarySync->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvObszarySync->verticalHeader()->hide();
    tvObszarySync->verticalHeader()->setDefaultSectionSize(20);
    tvObszarySync->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvObszarySync->setColumnWidth(1, 110);
    tvObszarySync->setColumnWidth(2, 110);
    tvObszarySync->setColumnWidth(3, 110);
    tvObszarySync->setColumnWidth(4, 140);
    tvObszarySync->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #3875d7; color: white; }"));
    QFont naglowek = tvObszarySync->horizontalHeader()->font();
    naglowek.setBold(true);
    tvObszarySync->horizontalHeader()->setFont(naglowek);
    lay->addWidget(tvObszarySync, 1);

    auto *prawy = new QVBoxLayout();
    auto przycisk = [this, prawy](const char *nazwa, const QString &tekst) {
        auto *b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setMinimumSize(150, 40);
        prawy->addWidget(b);
        return b;
    };
    btZaznaczNiezs = przycisk("btZaznaczNiezs", QStringLiteral("Zaznacz\nniezsynchronizowane"));
    btZaznaczLokalne = przycisk("btZaznaczLokalne", QStringLiteral("Zaznacz lokalne"));
    btZaznaczWszystkie = przycisk("btZaznaczWszystkie", QStringLiteral("Zaznacz wszystkie"));
    btOdznaczWszystkie = przycisk("btOdznaczWszystkie", QStringLiteral("Odznacz wszystkie"));
    prawy->addSpacing(16);
    btEkspNaSerwer = przycisk("btEkspNaSerwer", QStringLiteral("Eksportuj wybrane\nna serwer ->"));
    btKasujZSerw = przycisk("btKasujZSerw", QStringLiteral("Kasuj wybrane\ni usuń z serwera"));
    prawy->addStretch(1);
    btZamknij = przycisk("btZamknij", QStringLiteral("Zamknij"));
    lay->addLayout(prawy);

    // Each marking button takes the same two steps: change the flags in Logika, then let wybor
    // show them. The slot keeps its own copy of f, so the lambda passed in may be temporary.
    const auto zaznacz = [this](QPushButton *b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            f(*Logika);
            wybor();
        });
    };
    zaznacz(btZaznaczNiezs, [](TQarn_ObszarySynchronizacjaLogika &l) { l.ZaznaczNiezsynchronizowane(); });
    zaznacz(btZaznaczLokalne, [](TQarn_ObszarySynchronizacjaLogika &l) { l.ZaznaczLokalne(); });
    zaznacz(btZaznaczWszystkie, [](TQarn_ObszarySynchronizacjaLogika &l) { l.ZaznaczWszystkie(true); });
    zaznacz(btOdznaczWszystkie, [](TQarn_ObszarySynchronizacjaLogika &l) { l.ZaznaczWszystkie(false); });
    // The flags are rebuilt from nothing on each change: cleared, then set for the selected rows.
    // With rows 0 and 2 of three selected, Wybrane becomes true, false, true. The size check skips
    // a row that has no flag.
    connect(tvObszarySync->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        Logika->ZaznaczWszystkie(false);
        for (const QModelIndex &i : tvObszarySync->selectionModel()->selectedRows())
            if (std::size_t(i.row()) < Logika->Wybrane.size())
                Logika->Wybrane[std::size_t(i.row())] = true;
    });
    connect(btEkspNaSerwer, &QPushButton::clicked, this, [this] {
        // The buttons go off before the call, so a click handled while it runs cannot start a
        // second operation.
        zajety(true);
        Logika->Eksportuj();
        zajety(false);
        Wypelnij();
    });
    connect(btKasujZSerw, &QPushButton::clicked, this, [this] {
        zajety(true);
        Logika->Usun();
        zajety(false);
        Wypelnij();
    });
    connect(btZamknij, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 520);
}

TOQarn_ObszarySynchronizacja::~TOQarn_ObszarySynchronizacja() = default;

QString TOQarn_ObszarySynchronizacja::FolderOkna()
{
    // The folder set in Qarn_cxDM goes before the program folder. "C:/P" and "C:/P/" both give
    // "C:/P/raporty/Roln_ObszarySynchro/"; when both sources are empty the path is relative.
    QString f = Qarn_cxDM::FolderProgramu.isEmpty() ? velmo::programFolder() : Qarn_cxDM::FolderProgramu;
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f + QStringLiteral("raporty/Roln_ObszarySynchro/");
}

TObszarySynchronizacjaLogika::TUslugi TOQarn_ObszarySynchronizacja::UslugiProgramu()
{
    return {};
}

void TOQarn_ObszarySynchronizacja::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The count is zeroed here and not in Wypelnij, because Wypelnij also runs after each deletion
    // and would wipe the value the editor reads after closing.
    Logika->UsunietoNaSerwerze = 0;
    Wypelnij();
}

void TOQarn_ObszarySynchronizacja::Wypelnij()
{
    // An exception ends in the log file, and the table is then drawn from whatever Wiersze()
    // holds.
    try {
        Logika->Wypelnij();
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(FolderOkna() + QStringLiteral("log/"), QStringLiteral("Excn.log"), e);
    }
    // Without the blocker, clearing the selection would run the selectionChanged handler and
    // overwrite Wybrane.
    const QSignalBlocker b(tvObszarySync->selectionModel());
    tvObszarySync->clearSelection();
    tvObszarySync->setRowCount(int(Logika->Wiersze().size()));
    for (int w = 0; w < tvObszarySync->rowCount(); ++w) {
        const TRekObszary *r = Logika->Wiersze()[std::size_t(w)];
        const QColor tlo(velmo::toQRgb(TQarn_ObszarySynchronizacjaLogika::KolorWiersza(r->L1)));
        const QString teksty[] = {r->NZ, r->K1, r->K2, r->K3, TQarn_ObszarySynchronizacjaLogika::TekstRodzaju(r->L1)};
        for (int k = 0; k < 5; ++k) {
            // setItem takes ownership of the item and deletes the one it replaces, so repeated
            // filling does not pile up items.
            auto *i = new QTableWidgetItem(teksty[k]);
            i->setBackground(tlo);
            tvObszarySync->setItem(w, k, i);
        }
    }
}

void TOQarn_ObszarySynchronizacja::wybor()
{
    // Here the flags are the source. Unblocked, clearSelection would reach the handler and clear
    // Wybrane before the loop below reads it.
    const QSignalBlocker b(tvObszarySync->selectionModel());
    tvObszarySync->clearSelection();
    tvObszarySync->setCurrentIndex(QModelIndex());
    QItemSelection s;
    for (std::size_t i = 0; i < Logika->Wybrane.size(); ++i)
        if (Logika->Wybrane[i])
            s.select(tvObszarySync->model()->index(int(i), 0), tvObszarySync->model()->index(int(i), 4));
    tvObszarySync->selectionModel()->select(s, QItemSelectionModel::Select);
}

void TOQarn_ObszarySynchronizacja::zajety(bool tak)
{
    // btZamknij is switched with the others, so that button cannot close the window during an
    // operation.
    for (QPushButton *b : {btZaznaczNiezs, btZaznaczLokalne, btZaznaczWszystkie, btOdznaczWszystkie, btEkspNaSerwer,
                           btKasujZSerw, btZamknij})
        b->setEnabled(!tak);
}
