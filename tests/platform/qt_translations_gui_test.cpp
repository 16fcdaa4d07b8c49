// Qt's own Polish translations: the standard buttons of dialogs speak the program's language.
#include "platform/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

// The order matters: the first box is built before the translations are installed and must be
// English, the second after it. An earlier installation in the same process would break the first
// check.
TEST(QtTranslations, StandardButtonsArePolish)
{
    QDialogButtonBox przed(QDialogButtonBox::Cancel);
    // The ampersand only marks the shortcut letter, so it is removed before comparing.
    EXPECT_EQ(przed.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
              QStringLiteral("Cancel"));

    ASSERT_TRUE(velmo::zainstalujPolskieTlumaczeniaQt(*qApp))
            << "qtbase_pl.qm not found: ./x setup installs qt6-translations-l10n";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Anuluj"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Zachowaj"));
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
}
