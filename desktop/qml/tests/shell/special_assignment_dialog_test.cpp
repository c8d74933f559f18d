// The special key assignment dialog: its title and text by the two
// warnings, and what Proceed and Cancel call.
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

namespace tavro_desktopclient::testing {
namespace {

class SpecialAssignmentDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        warnings =
            context.createAndAttachWithAlias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm");
    }
    QSharedPointer<SpecialAssignmentKeyChangeViewModel> warnings;
};

TEST_F(SpecialAssignmentDialogTest, TitleAndTextFollowTheWarnings) {
    const QString trunk = "You are about to assign a Trunk port to this key.\n"
                          "Using this assignment may interfere with trunking operations.";
    const QString tramsel = "You are about to assign a Tramsel-5032 port to this key.";
    struct Case {
        bool trunk;
        bool tramsel;
        QString title;
        QString text;
    };
    // With both flags set the two texts are joined by a blank line, trunk first. With neither, the
    // title is empty and the text is the trunk sentence without its second line about
    // interference.
    const Case cases[] = {
        {true, false, "TRUNK PORT ASSIGNMENT", trunk},
        {false, true, "TRAMSEL PORT ASSIGNMENT", tramsel},
        {true, true, "TRUNK / TRAMSEL PORT ASSIGNMENT", trunk + "\n\n" + tramsel},
        {false, false, "", "You are about to assign a Trunk port to this key."},
    };
    QObject* dialog = open("SpecialAssignmentDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    // One dialog stays open through the cases, so its title and text must follow the flags as they
    // change, not just as they were on opening.
    for (const Case& c : cases) {
        warnings->setIsTrunkWarning(c.trunk);
        warnings->setIsTramsel5032Warning(c.tramsel);
        settle();
        EXPECT_EQ(dialog->property("title").toString(), c.title) << c.trunk << c.tramsel;
        EXPECT_EQ(text(dialog, "message"), c.text) << c.trunk << c.tramsel;
    }
}

TEST_F(SpecialAssignmentDialogTest, ProceedForcesTheKeyChangeAndBothButtonsClose) {
    warnings->setIsTrunkWarning(true);
    QObject* dialog = open("SpecialAssignmentDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    clearCalls();
    click(find(dialog, "proceedButton"));
    EXPECT_EQ(calls(), (QStringList{"assignSpecialKey()", "showSpecialAssignmentDialog(false)", "clearWarningType()"}));
    clearCalls();
    // Proceed's close call was only logged, so the same dialog can take this click. The list is
    // Proceed's without assignSpecialKey().
    click(find(dialog, "cancelButton"));
    EXPECT_EQ(calls(), (QStringList{"showSpecialAssignmentDialog(false)", "clearWarningType()"}));
}

} // namespace
} // namespace tavro_desktopclient::testing
