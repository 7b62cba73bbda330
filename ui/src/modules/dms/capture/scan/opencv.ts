// The OpenCV global, once its script has run and its runtime is ready with every function used
// here; until then callers take their plain path.
export interface CvMat {
  rows: number;
  cols: number;
  data32S: Int32Array;
  delete(): void;
}
interface CvMatVector {
  size(): number;
  get(index: number): CvMat;
  delete(): void;
}
type Ctor<T> = new (...args: number[]) => T;

export interface Cv {
  Mat: Ctor<CvMat>;
  MatVector: new () => CvMatVector;
  Size: Ctor<object>;
  Scalar: Ctor<object>;
  imread(canvas: HTMLCanvasElement): CvMat;
  imshow(canvas: HTMLCanvasElement, mat: CvMat): void;
  matFromArray(rows: number, cols: number, type: number, values: number[]): CvMat;
  resize(src: CvMat, dst: CvMat, size: object, fx: number, fy: number, interpolation: number): void;
  cvtColor(src: CvMat, dst: CvMat, code: number): void;
  GaussianBlur(src: CvMat, dst: CvMat, size: object, sigmaX: number, sigmaY: number, border: number): void;
  Canny(src: CvMat, dst: CvMat, low: number, high: number, aperture: number, l2: boolean): void;
  findContours(src: CvMat, contours: CvMatVector, hierarchy: CvMat, mode: number, method: number): void;
  contourArea(contour: CvMat): number;
  arcLength(contour: CvMat, closed: boolean): number;
  approxPolyDP(contour: CvMat, out: CvMat, epsilon: number, closed: boolean): void;
  getPerspectiveTransform(from: CvMat, to: CvMat): CvMat;
  warpPerspective(src: CvMat, dst: CvMat, m: CvMat, size: object, flags: number, border: number, value: object): void;
  CV_32FC2: number;
  INTER_AREA: number;
  INTER_CUBIC: number;
  BORDER_DEFAULT: number;
  BORDER_CONSTANT: number;
  COLOR_RGBA2GRAY: number;
  RETR_LIST: number;
  CHAIN_APPROX_SIMPLE: number;
}

const FUNCTIONS = [
  "Mat",
  "MatVector",
  "Size",
  "Scalar",
  "imread",
  "imshow",
  "matFromArray",
  "resize",
  "cvtColor",
  "GaussianBlur",
  "Canny",
  "findContours",
  "contourArea",
  "arcLength",
  "approxPolyDP",
  "getPerspectiveTransform",
  "warpPerspective",
] as const;

let checked: Cv | null = null;

export function openCv(): Cv | null {
  const candidate = (globalThis as { cv?: Partial<Record<string, unknown>> }).cv;
  if (checked && candidate === (checked as unknown)) return checked;
  if (typeof candidate?.Mat !== "function") return null;
  const missing = FUNCTIONS.filter((name) => typeof candidate[name] !== "function");
  if (missing.length > 0) {
    console.warn("OpenCV lacks", missing.join(", "));
    return null;
  }
  checked = candidate as unknown as Cv;
  return checked;
}
