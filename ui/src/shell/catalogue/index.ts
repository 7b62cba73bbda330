export { moduleCatalogue, catalogueEntryFor, prettifySegment, titleForPath, type CatalogueEntry } from "./moduleCatalogue";
