// @vitest-environment node
import { answerConfirm, askConfirm, pendingConfirm } from "../../src/kit/confirm";

describe("confirmation slot", () => {
  it("answers a pending request false when a new one replaces it", async () => {
    const first = askConfirm({ title: "Archive document?" });
    const second = askConfirm({ title: "Delete document?", danger: true });
    await expect(first).resolves.toBe(false);
    expect(pendingConfirm()?.title).toBe("Delete document?");
    answerConfirm(true);
    await expect(second).resolves.toBe(true);
    expect(pendingConfirm()).toBeNull();
  });
});
