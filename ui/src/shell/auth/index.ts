export * from "./auth.util";
