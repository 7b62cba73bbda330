import { waitFor } from "@testing-library/react";
import { getUiPrefs, saveUiPref } from "../../src/shell/prefs";
import { appStore } from "../../src/shell/state/jotai";
import { saveTabsState } from "../../src/shell/tabs/tabsPersistence";
import { toastsAtom } from "../../src/shell/toast";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

const KEYRING_FAILED = { code: "keyring_write_failed", message: "Could not save to the keyring" };

let host: FakeHost;
afterEach(() => host.uninstall());

describe("a write the keyring failed", () => {
  it("is told once, whichever write failed and however often; other refusals are not", async () => {
    let refusal: unknown = false;
    const refuse = () => {
      throw new HostRejection(refusal);
    };
    host = installFakeHost({ save_ui_pref: refuse, save_tabs_state: refuse, get_ui_prefs: () => ({}) });
    appStore.set(toastsAtom, []);

    await saveUiPref("c1", "last_route", "/ais");
    refusal = "invalid args `key` for command `save_ui_pref`";
    await saveUiPref("c1", "last_route", "/ais");
    await getUiPrefs("c1");
    expect(appStore.get(toastsAtom)).toEqual([]);

    refusal = KEYRING_FAILED;
    await saveUiPref("c1", "last_route", "/ais");
    saveTabsState("c1", [], [], null, []);
    await saveUiPref("c1", "sidebar", true);
    await waitFor(() => expect(host.calls.filter((c) => c.cmd === "save_tabs_state")).toHaveLength(1));
    await waitFor(() => expect(appStore.get(toastsAtom)).toHaveLength(1));
    expect(appStore.get(toastsAtom)[0]).toMatchObject({ kind: "error", title: "Could not save to the keyring" });
  });
});
