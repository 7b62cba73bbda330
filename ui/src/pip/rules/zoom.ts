// The image viewer's zoom: steps of 0.25 from the fit scale or the current zoom, within 0.1..8.
export const ZOOM_STEP = 0.25;
export const ZOOM_RANGE = { min: 0.1, max: 8 } as const;

export interface ZoomState {
  fit: boolean;
  zoom: number;
  pan: { x: number; y: number };
}

export const initialZoom = (): ZoomState => ({ fit: true, zoom: 1, pan: { x: 0, y: 0 } });

/** Scale that fits the picture into its box; 1 while either size is unknown. */
export function fitScale(box: { width: number; height: number }, natural: { width: number; height: number }): number {
  if (!(box.width > 0 && box.height > 0 && natural.width > 0 && natural.height > 0)) return 1;
  return Math.min(box.width / natural.width, box.height / natural.height);
}

export function zoomBy(state: ZoomState, direction: 1 | -1, fit: number): ZoomState {
  const base = state.fit ? fit : state.zoom;
  const stepped = Math.round((base + direction * ZOOM_STEP) * 100) / 100;
  const zoom = Math.min(ZOOM_RANGE.max, Math.max(ZOOM_RANGE.min, stepped));
  const factor = base > 0 ? zoom / base : 1;
  return { fit: false, zoom, pan: { x: state.pan.x * factor, y: state.pan.y * factor } };
}

/** The fit/free toggle: free starts at the fit scale; both reset the pan. */
export function toggleFit(state: ZoomState, fit: number): ZoomState {
  return state.fit ? { fit: false, zoom: fit, pan: { x: 0, y: 0 } } : { fit: true, zoom: state.zoom, pan: { x: 0, y: 0 } };
}

export const zoomLabel = (state: ZoomState): string => (state.fit ? "Fit" : `${Math.round(state.zoom * 100)}%`);
