import type { PreviewSize, PreviewUrls } from "../state/types";

const ORDER: readonly PreviewSize[] = ["sm", "md", "lg", "xl"];

/** The size that covers a drawn width in device pixels: up to 280 sm, 560 md, 1100 lg, else xl. */
export function sizeForWidth(deviceWidth: number): PreviewSize {
  if (deviceWidth <= 280) return "sm";
  if (deviceWidth <= 560) return "md";
  if (deviceWidth <= 1100) return "lg";
  return "xl";
}

/**
 * The stored preview to ask for: the smallest stored size at least as large as the wanted one,
 * else the largest stored; without any stored size, the wanted one (images answer with themselves).
 */
export function previewSizeFor(deviceWidth: number, urls: PreviewUrls | null | undefined): PreviewSize {
  const wanted = sizeForWidth(deviceWidth);
  const stored = ORDER.filter((size) => urls?.[size]);
  if (stored.length === 0) return wanted;
  return stored.find((size) => ORDER.indexOf(size) >= ORDER.indexOf(wanted)) ?? stored[stored.length - 1]!;
}

export const hasSizedPreview = (urls: PreviewUrls | null | undefined) => ORDER.some((size) => urls?.[size]);

/** The largest picture a card reads whole when it has no stored preview. */
export const CARD_ORIGINAL_MAX_BYTES = 4 * 1024 * 1024;

/**
 * What a card reads for its picture: a stored preview; else, for a picture the library lists as
 * small, its own file; else nothing (a card never reads a large or unsized file whole).
 */
export function cardRead(urls: PreviewUrls | null | undefined, mime: string | null | undefined, sizeBytes: number | undefined): "preview" | "original" | null {
  if (hasSizedPreview(urls)) return "preview";
  const picture = (mime ?? "").toLowerCase().startsWith("image/");
  return picture && sizeBytes !== undefined && sizeBytes <= CARD_ORIGINAL_MAX_BYTES ? "original" : null;
}
