import { waitFor } from "@testing-library/react";
import { getUiPrefs, saveUiPref } from "../../src/shell/prefs";
import { keyringNoticeKey } from "../../src/shell/prefs/keyringNotice";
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

describe("the rejections that tell of the keyring", () => {
  it.each([
    ["a failed write", KEYRING_FAILED, "keyring.saveFailed"],
    ["a write kept in memory", { code: "keyring_kept_in_memory", message: "Kept" }, "keyring.keptInMemory"],
    ["a refusal by the store's rules", false, null],
    ["an argument error", "invalid args `key` for command `save_ui_pref`", null],
    ["a code of another kind", { code: "keyring_sign_out_failed" }, null],
    ["an inherited name", { code: "toString" }, null],
    ["null", null, null],
  ])("%s", (_label, rejection, key) => {
    expect(keyringNoticeKey(rejection)).toBe(key);
  });
});

describe("writes kept in memory after a refused unlock", () => {
  it("are told once, in the page's language, whatever writes them after", async () => {
    vi.resetModules();
    const prefs = await import("../../src/shell/prefs");
    const tabs = await import("../../src/shell/tabs/tabsPersistence");
    const { appStore: store } = await import("../../src/shell/state/jotai");
    const { toastsAtom: toasts } = await import("../../src/shell/toast");
    const { changeLanguage } = await import("../../src/shell/i18n");
    await changeLanguage("fr");
    const kept = () => {
      throw new HostRejection({ code: "keyring_kept_in_memory", message: "Kept" });
    };
    host = installFakeHost({ save_ui_pref: kept, save_tabs_state: kept });

    await prefs.saveUiPref("c1", "last_route", "/ais");
    tabs.saveTabsState("c1", [], [], null, []);
    await prefs.saveUiPref("c1", "last_route", "/stock");
    tabs.saveTabsState("c1", [], [], null, []);
    await waitFor(() => expect(host.calls.filter((c) => c.cmd === "save_tabs_state")).toHaveLength(2));
    await waitFor(() => expect(store.get(toasts)).toHaveLength(1));
    expect(store.get(toasts)[0]).toMatchObject({
      kind: "error",
      title: "Le trousseau reste verrouillé : onglets et préférences sont gardés jusqu'à la fermeture de VESK, sans être enregistrés",
    });
    await changeLanguage("en");
  });
});
