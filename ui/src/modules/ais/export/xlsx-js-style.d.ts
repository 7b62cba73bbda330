// The styled build of SheetJS has the same API as SheetJS itself, cell styles added.
declare module "xlsx-js-style" {
  export * from "xlsx";
}
