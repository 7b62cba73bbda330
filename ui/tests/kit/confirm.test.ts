// @vitest-environment node
import { answerConfirm, askChoice, askConfirm, pendingConfirm, type ConfirmAnswer } from "../../src/kit/confirm";

describe("confirmation slot", () => {
  it("answers a pending request false when a new one replaces it", async () => {
    const first = askConfirm({ title: "Archive document?" });
    const second = askConfirm({ title: "Delete document?", danger: true });
    await expect(first).resolves.toBe(false);
    expect(pendingConfirm()?.title).toBe("Delete document?");
    answerConfirm("yes");
    await expect(second).resolves.toBe(true);
    expect(pendingConfirm()).toBeNull();
  });

  it.each<[ConfirmAnswer, boolean]>([
    ["yes", true],
    ["no", false],
    ["dismissed", false],
  ])("a choice answered %s is told as such, a yes-or-no as %s", async (answer, confirmed) => {
    const choice = askChoice({ title: "Post the changed entry as well?" });
    answerConfirm(answer);
    await expect(choice).resolves.toBe(answer);
    const yesNo = askConfirm({ title: "Archive document?" });
    answerConfirm(answer);
    await expect(yesNo).resolves.toBe(confirmed);
  });
});
