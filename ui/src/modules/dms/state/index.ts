export * from "./dmsAtoms";
export { resetDmsStateAtom } from "./resetDmsState";
export type * from "./types";
