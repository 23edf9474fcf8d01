package com.Kelmar.yj.Tarno.Fishing;

import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.File;
import java.util.HashMap;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * What the native library asks of the platform it runs on: its pictures decoded and its text
 * drawn. The library links no picture or font library of its own (a phone has no SDL); this
 * host answers with the JVM's ImageIO and java.awt, which work headless, as a phone's host
 * answers with its own graphics classes. Called only through JNI, on the game's thread.
 */
public final class HostCodecs {
    private static final Map<Integer, Font> fonts = new HashMap<>();
    private static int nextFont = 1;
    private static Graphics2D measurer;

    private HostCodecs() {}

    /**
     * A PNG or JPEG file's pixels: the width, the height, then each pixel as 0xAARRGGBB, rows
     * from the top; null when the bytes are no picture ImageIO reads.
     */
    public static int[] decodePicture(byte[] bytes) {
        try {
            BufferedImage image = ImageIO.read(new ByteArrayInputStream(bytes));
            if (image == null) {
                return null;
            }
            int width = image.getWidth();
            int height = image.getHeight();
            int[] result = new int[2 + width * height];
            result[0] = width;
            result[1] = height;
            image.getRGB(0, 0, width, height, result, 2, width);
            return result;
        } catch (Exception | OutOfMemoryError e) {
            return null;
        }
    }

    /** The first face of a font file (or collection) at a size in pixels: a handle, or 0. */
    public static synchronized int openFont(String file, int pixelSize) {
        try {
            Font[] faces = Font.createFonts(new File(file));
            if (faces.length == 0) {
                return 0;
            }
            int handle = nextFont++;
            fonts.put(handle, faces[0].deriveFont((float) pixelSize));
            return handle;
        } catch (Exception e) {
            return 0;
        }
    }

    public static synchronized void closeFont(int handle) {
        fonts.remove(handle);
    }

    /** The font's line height and the distance from one line's top to the next's, in pixels. */
    public static synchronized int[] lineSizes(int handle) {
        FontMetrics metrics = metricsOf(handle);
        if (metrics == null) {
            return null;
        }
        return new int[] {metrics.getAscent() + metrics.getDescent(), metrics.getHeight()};
    }

    /** The width of one line of text in pixels; -1 for an unknown handle. */
    public static synchronized int textWidth(int handle, String text) {
        FontMetrics metrics = metricsOf(handle);
        return metrics == null ? -1 : metrics.stringWidth(text);
    }

    /** How many leading characters (code points) fit in maxWidth pixels; -1 when unknown. */
    public static synchronized int charactersFitting(int handle, String text, int maxWidth) {
        FontMetrics metrics = metricsOf(handle);
        if (metrics == null) {
            return -1;
        }
        int fitting = 0;
        for (int end = 0; end < text.length(); end = text.offsetByCodePoints(end, 1)) {
            int next = text.offsetByCodePoints(end, 1);
            if (metrics.stringWidth(text.substring(0, next)) > maxWidth) {
                break;
            }
            ++fitting;
        }
        return fitting;
    }

    /**
     * One line of text drawn white: the width, the height, then how much each pixel is
     * covered, 0 to 255, rows from the top; null for an unknown handle.
     */
    public static synchronized int[] drawText(int handle, String text) {
        FontMetrics metrics = metricsOf(handle);
        if (metrics == null) {
            return null;
        }
        int width = Math.max(1, metrics.stringWidth(text));
        int height = Math.max(1, metrics.getAscent() + metrics.getDescent());
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_BYTE_GRAY);
        Graphics2D graphics = image.createGraphics();
        graphics.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING,
                                  RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        graphics.setFont(metrics.getFont());
        graphics.setColor(Color.WHITE);
        graphics.drawString(text, 0, metrics.getAscent());
        graphics.dispose();
        int[] coverage = image.getRaster().getPixels(0, 0, width, height, (int[]) null);
        int[] result = new int[2 + coverage.length];
        result[0] = width;
        result[1] = height;
        System.arraycopy(coverage, 0, result, 2, coverage.length);
        return result;
    }

    private static FontMetrics metricsOf(int handle) {
        Font font = fonts.get(handle);
        if (font == null) {
            return null;
        }
        if (measurer == null) {
            measurer = new BufferedImage(1, 1, BufferedImage.TYPE_BYTE_GRAY).createGraphics();
        }
        return measurer.getFontMetrics(font);
    }
}
