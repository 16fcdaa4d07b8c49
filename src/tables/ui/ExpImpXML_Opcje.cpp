#include "tables/ui/ExpImpXML_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "tables/ExpImpXML.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox *choice(QWidget *parent, const QString &title, QRadioButton *&yes, const QString &yesName,
                  QRadioButton *&no, const QString &noName)
{
    auto *box = new QGroupBox(title, parent);
    auto *lay = new QHBoxLayout(box);
    lay->setContentsMargins(12, 8, 12, 8);
    lay->setSpacing(18);
    yes = new QRadioButton(QStringLiteral("Importuj"), box);
    yes->setObjectName(yesName);
    no = new QRadioButton(QStringLiteral("Nie Importuj "), box);
    no->setObjectName(noName);
    auto *group = new QButtonGroup(box);
    group->addButton(yes);
    group->addButton(no);
    lay->addWidget(yes);
    lay->addWidget(no);
    lay->addStretch(1);
    return box;
}

} // namespace

TOExpImpXML_Opcje::TOExpImpXML_Opcje(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOExpImpXML_Opcje"));
    setWindowTitle(QStringLiteral("Opcje eksportu danych na serwer"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new velmo::GradientPanel(this);
    outer->addWidget(panel);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(10);
    lay->addWidget(choice(panel, QStringLiteral("Rekordy zmodyfikowane na serwerze: "),
                          rbAutoImport_ModSer, QStringLiteral("rbAutoImport_ModSer"), RadioButton2,
                          QStringLiteral("RadioButton2")));
    lay->addWidget(choice(panel, QStringLiteral("Rekordy zmodyfikowane lokalnie: "),
                          rbAutoImport_ModLocal, QStringLiteral("rbAutoImport_ModLocal"),
                          RadioButton4, QStringLiteral("RadioButton4")));
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    lay->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TOExpImpXML_Opcje::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOExpImpXML_Opcje::Button2Click);
    FormCreate();
    setMinimumWidth(380);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void TOExpImpXML_Opcje::FormCreate()
{
    const TOpcjeImportuXML o = TOpcjeImportuXML::wczytaj();
    rbAutoImport_ModSer->setChecked(o.AutoImport_ModSer);
    RadioButton2->setChecked(!o.AutoImport_ModSer);
    rbAutoImport_ModLocal->setChecked(o.AutoImport_ModLocal);
    RadioButton4->setChecked(!o.AutoImport_ModLocal);
}

void TOExpImpXML_Opcje::Button1Click()
{
    TOpcjeImportuXML o;
    o.AutoImport_ModSer = rbAutoImport_ModSer->isChecked();
    o.AutoImport_ModLocal = rbAutoImport_ModLocal->isChecked();
    if (!o.zapisz()) {
        // the dialog stays open: the choice has not been kept
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać pliku %1").arg(TOpcjeImportuXML::plik()),
                           QStringLiteral("Uwaga"));
        return;
    }
    accept();
}

void TOExpImpXML_Opcje::Button2Click()
{
    reject();
}
