// Upload limits chosen on the settings page, kept in local storage.
import type { TFunction } from "i18next";
import { appStore, atom } from "../../../shell/state/jotai";
import { sizeRefusal } from "../api/uploadRules";
import type { DmsSettings } from "./types";

export const DMS_SETTINGS_KEY = "dms_settings_v1";
export const DEFAULT_DMS_SETTINGS: DmsSettings = { allowedExts: [], maxSizeMb: 100 };

export function readDmsSettings(storage: Pick<Storage, "getItem"> | null): DmsSettings {
  let parsed: unknown;
  try {
    const raw = storage?.getItem(DMS_SETTINGS_KEY);
    if (!raw) return { ...DEFAULT_DMS_SETTINGS };
    parsed = JSON.parse(raw);
  } catch {
    return { ...DEFAULT_DMS_SETTINGS };
  }
  const value = (typeof parsed === "object" && parsed !== null ? parsed : {}) as Record<string, unknown>;
  return {
    allowedExts: Array.isArray(value.allowedExts) ? value.allowedExts.map((ext) => String(ext).toLowerCase()) : [],
    maxSizeMb: typeof value.maxSizeMb === "number" ? value.maxSizeMb : 100,
  };
}

/** Lower case, one leading "." dropped, no empties, no repeats (first kept). */
export function cleanExtensions(exts: readonly string[]): string[] {
  const cleaned = exts.map((ext) => ext.toLowerCase().replace(/^\./, "")).filter((ext) => ext !== "");
  return [...new Set(cleaned)];
}

function localStorageOrNull(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export const dmsSettingsAtom = atom<DmsSettings>(readDmsSettings(localStorageOrNull()));

export function updateDmsSettings(partial: Partial<DmsSettings>): DmsSettings {
  const next: DmsSettings = { ...appStore.get(dmsSettingsAtom), ...partial };
  if (partial.allowedExts) next.allowedExts = cleanExtensions(partial.allowedExts);
  appStore.set(dmsSettingsAtom, next);
  try {
    localStorageOrNull()?.setItem(DMS_SETTINGS_KEY, JSON.stringify(next));
  } catch {
    // a full or refused storage keeps the settings for this session only
  }
  return next;
}

function extensionOf(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot < 0 ? name : name.slice(dot + 1)).toLowerCase();
}

/**
 * The reason the settings, or the server's limit when known, refuse this file; or null. A page
 * passes its `t` for the size message in the user's language.
 */
export function validateUploadFile(file: Pick<File, "name" | "size">, settings: DmsSettings = appStore.get(dmsSettingsAtom), serverMaxBytes: number | null = null, t?: TFunction): string | null {
  const limitMb = sizeRefusal(file.size, { serverMaxBytes, pageMaxMb: settings.maxSizeMb });
  if (limitMb !== null) return t ? t("capture.upload.tooLarge", { limit: limitMb }) : `File too large (max ${limitMb} MB)`;
  const ext = extensionOf(file.name);
  if (settings.allowedExts.length > 0 && !settings.allowedExts.includes(ext)) {
    return `File type ".${ext}" is not allowed by DMS settings`;
  }
  return null;
}
