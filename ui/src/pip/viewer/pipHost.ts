// The viewer page's calls to the host. Every failure is ignored: a refused or failed window
// operation leaves the window as it is. Sizes and positions are given in logical pixels and sent
// in physical ones.
import { currentWindow, invoke, type Position, type Size } from "../../bridge";
import { PIP_PREFS_COMPANY } from "../records";
import { toPhysicalPosition, toPhysicalSize } from "../rules/windowSize";

const ignore = () => undefined;

export const pipHost = {
  async scaleFactor(): Promise<number> {
    const scale = await currentWindow.scaleFactor().catch(() => 1);
    return typeof scale === "number" && scale > 0 ? scale : 1;
  },
  async monitorSize(): Promise<Size | null> {
    const monitor = await currentWindow.currentMonitor().catch(() => null);
    return monitor?.size ?? null;
  },
  setSize(size: Size, scale: number): void {
    currentWindow.setSize(toPhysicalSize(size, scale)).catch(ignore);
  },
  setPosition(position: Position, scale: number): void {
    currentWindow.setPosition(toPhysicalPosition(position, scale)).catch(ignore);
  },
  setPinned(pinned: boolean): void {
    currentWindow.setAlwaysOnTop(pinned).catch(ignore);
  },
  /** Whether the host shows this window now; false when it cannot say. */
  async shown(): Promise<boolean> {
    return (await invoke("is_pip_visible").catch(() => false)) === true;
  },
  hide(): void {
    invoke("hide_pip_window").catch(ignore);
  },
  async prefs(): Promise<Record<string, unknown>> {
    const prefs = await invoke("get_ui_prefs", { companyId: PIP_PREFS_COMPANY }).catch(() => null);
    return typeof prefs === "object" && prefs !== null && !Array.isArray(prefs) ? prefs : {};
  },
  savePref(key: string, value: unknown): void {
    invoke("save_ui_pref", { companyId: PIP_PREFS_COMPANY, key, value }).catch(ignore);
  },
  /** The session's token, or "" when there is none. */
  async token(): Promise<string> {
    const token = await invoke("get_token").catch(() => null);
    return typeof token === "string" ? token : "";
  },
};
