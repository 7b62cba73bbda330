// An earlier try kept after a lost answer is held as an unsure write until it is dropped.
import { afterEach, describe, expect, it } from "vitest";
import { pendingWrites } from "../../src/shell/api";
import { heldTries } from "../../src/modules/dms/state/heldTries";

const tries = heldTries<number>("document");
afterEach(() => tries.clear());

describe("heldTries", () => {
  it("holds one named unsure write per key kept, made from the page shown", () => {
    window.history.pushState(null, "", "/dms/upload");
    tries.keep("a", 1, "bail.pdf");
    tries.keep("a", 2, "bail-signé.pdf");
    expect(tries.get("a")).toBe(2);
    expect(pendingWrites()).toEqual([{ subject: "document", state: "unsure", path: "/dms/upload", name: "bail-signé.pdf" }]);
  });

  it.each([
    ["drop", () => tries.drop("a"), [{ subject: "document", state: "unsure", path: "/dms/upload", name: "b.pdf" }]],
    ["clear", () => tries.clear(), []],
  ])("%s releases what it lets go of", (_name, letGo, left) => {
    window.history.pushState(null, "", "/dms/upload");
    tries.keep("a", 1, "a.pdf");
    tries.keep("b", 2, "b.pdf");
    letGo();
    expect(tries.get("a")).toBeUndefined();
    expect(pendingWrites()).toEqual(left);
  });
});
